/*
 * Turns amounts into short text, runs delayed calls and timed moves, and does small vector,
 * transform and screen calculations. The delayed and timed functions build a coroutine and hand it
 * to RoutineStarter, so they return before the work is done. The three kinds of move share one
 * loop, Blend, and differ only in the start value they read and the setter they pass. The text
 * functions choose a power of 1000 first, then divide by it and append its suffix. Screen and
 * world sizes are worked out anew at each call, so nothing is cached here.
 */
#include "game/core/Utilities.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/Camera.h"
#include "game/core/RoutineStarter.h"

namespace Orvane::Core::Utilities {

using Engine::Routine;
using Engine::Transform;
using Engine::Vector3;

namespace {
// Indexed by the power of 1000, so "K" stands at 1 and "Q" at 5; LAST_SUFFIX must follow the last
// index when a suffix is added.
const char* const SUFFIXES[] = {"", "K", "M", "B", "T", "Q"};
constexpr int LAST_SUFFIX = 5;

// The power of 1000 an amount is shown in, computed in 32-bit floats like the counters always
// did, so that 999999 shows as 1000K (the suffix is chosen before the rounding).
int PowerOfThousand(double n) {
  // A logarithm needs a positive number. Zero and negative amounts therefore stay at power 0, and
  // -1500 is written in full.
  if (n <= 0) return 0;
  // Three decimal digits make one step: 1500 gives 3.18 / 3 = 1.06, cut down to 1, the "K" entry.
  const float p = std::log10(static_cast<float>(n)) / 3.0f;
  // Past "Q" (10^18 and more) the largest suffix stays and the number grows.
  return std::min(static_cast<int>(p), LAST_SUFFIX);
}

// Both parameters are taken by value because the coroutine frame must own them after DelayedCall
// has returned.
Routine WaitThenCall(float delay, std::function<void()> callback) {
  co_await Engine::Wait::Seconds(delay);
  if (callback) callback();
}

// The shared loop of the timed moves.
Routine Blend(Engine::Ref<Engine::SceneObject> target, Vector3 start, Vector3 end, float duration,
              void (*apply)(Transform&, const Vector3&), std::function<void()> done) {
  // With a duration of 1 and frames of 0.25 s, values are applied at 0, 0.25, 0.5 and 0.75 of the
  // way, then `done` runs. With a duration of 0 the loop is skipped and only `done` runs.
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // Looked up again after each wait, because the object may be destroyed between two frames.
    Engine::SceneObject* object = target.Get();
    if (!object) co_return;  // the moved object went away: nothing left to move
    apply(object->GetTransform(), start + (end - start) * Engine::Math::Clamp01(elapsed / duration));
    elapsed += Engine::Time::DeltaTime();
    co_await Engine::Wait::NextFrame();
  }
  // Reached only when the time ran out; a move whose object went away ends without this call.
  if (done) done();
}
}  // namespace

Engine::RoutineHandle Utilities::DelayedCall(float delay, std::function<void()> callback) {
  return StartDelayedCall(WaitThenCall(delay, std::move(callback)));
}

// Both DelayedCall overloads end here, which keeps RoutineStarter out of the header although one
// of them is a template.
Engine::RoutineHandle Utilities::StartDelayedCall(Routine routine) {
  return RoutineStarter::Start(std::move(routine), "Delayed Call");
}

// 1234567 has power 2, is divided by 10^6 and reads "1.2M".
std::string Utilities::GetPrettyValue(int64_t _number) {
  const int p = PowerOfThousand(static_cast<double>(_number));
  // The division is done in double and narrowed afterwards, so a large amount loses no digits
  // before it is scaled down.
  const float shown = static_cast<float>(static_cast<double>(_number) / std::pow(10.0, 3 * p));
  return Engine::NumberFormat::Format(shown, "0.#") + SUFFIXES[p];
}

std::string Utilities::GetPrettyValue(float _number) {
  const int p = PowerOfThousand(_number);
  const float shown = static_cast<float>(_number / std::pow(10.0, 3 * p));
  return Engine::NumberFormat::Format(shown, p == 0 ? "#" : "0.#") + SUFFIXES[p];
}

// Kept out of the CloneNamed template so that the header needs no logging include.
void Utilities::LogMissingAsset(const std::string& typeName) {
  Engine::Log::Error("The data asset was missing; a default object of type " + typeName + " is returned");
}

Vector3 Utilities::Vector3Clamp(const Vector3& _pos, const Vector3& _minPos, const Vector3& _maxPos) {
  Vector3 out;
  // The lower bound is tested first, so inverted bounds still give a defined result, which
  // std::clamp would not promise.
  for (int i = 0; i < 3; ++i) out[i] = _pos[i] < _minPos[i] ? _minPos[i] : std::min(_pos[i], _maxPos[i]);
  return out;
}

// Treats angles above 180 as negative turns. With min -30 and max 45, 350 stays, 200 becomes 330
// and 100 becomes 45. std::clamp needs ordered bounds, so min may be at most 1 and max at least -1
// on each axis.
Vector3 Utilities::EulerAngleClamp(const Vector3& _pos, const Vector3& _minPos, const Vector3& _maxPos) {
  Vector3 out;
  for (int i = 0; i < 3; ++i)
    out[i] =
        _pos[i] > 180.0f ? std::clamp(_pos[i], _minPos[i] + 360.0f, 361.0f) : std::clamp(_pos[i], -1.0f, _maxPos[i]);
  return out;
}

// Starts from the current position, so repeated calls cover a share of what is left: from 0 to 10
// with 0.5 gives 5, then 7.5.
void Utilities::LerpLocalPosition(Transform& target, const Vector3& _targetPos, float _t) {
  target.SetLocalPosition(Engine::Math::Lerp(target.LocalPosition(), _targetPos, _t));
}

void Utilities::LerpPosition(Transform& target, const Vector3& _targetPos, float _t) {
  target.SetPosition(Engine::Math::Lerp(target.Position(), _targetPos, _t));
}

// Blends the angles as plain numbers: at 0.5, 350 goes to 360 for a target of 370, but to 180 for
// a target of 10.
void Utilities::LerpLocalRotation(Transform& target, const Vector3& _eulerAngles, float _t) {
  // EulerAngles() already reports each angle in [0, 360).
  target.SetLocalEulerAngles(Engine::Math::Lerp(target.LocalEulerAngles(), _eulerAngles, _t));
}

// Works on world rotation through quaternions, so the numeric jump between 360 and 0 plays no
// part, unlike in LerpLocalRotation.
void Utilities::LerpRotation(Transform& target, const Vector3& _eulerAngles, float _t) {
  target.SetRotation(Engine::Math::Slerp(target.Rotation(), Engine::Math::Euler(_eulerAngles), _t));
}

// Each axis is drawn on its own. The braces fix the order x, y, z, which keeps a seeded sequence
// repeatable.
Vector3 Utilities::RandomVector3(const Vector3& _min, const Vector3& _max) {
  return {Engine::Random::Range(_min.x, _max.x), Engine::Random::Range(_min.y, _max.y),
          Engine::Random::Range(_min.z, _max.z)};
}

// `target` is a copy, so the caller's vector is unchanged; the Axis values double as component
// indices.
Vector3 Utilities::EditAxis(Vector3 target, Axis _axis, float _value) {
  target[static_cast<int>(_axis)] = _value;
  return target;
}

void Utilities::SetGlobalSpace(Transform& transform, const Vector3& globalScale) {
  // With a local scale of 1, the world scale read next is that of the parents alone. Under a
  // parent scaled by 2, a wanted 6 then gives a local 3. The parents' scale must not be 0 on any
  // axis.
  transform.SetLocalScale(Vector3(1.0f));
  const Vector3 world = transform.LossyScale();
  transform.SetLocalScale(globalScale / world);
}

// The start is read at the call, and each frame sets an absolute position, so other changes to the
// position during the move are overwritten. The setter lambda must stay free of captures to
// convert to Blend's function pointer.
Engine::RoutineHandle Utilities::DOMove(Transform& transform, Vector3 targetPos, float duration,
                                        std::function<void()> onCOmpleteAction) {
  return RoutineStarter::Start(
      Blend(
          &transform.GetSceneObject(), transform.Position(), targetPos, duration,
          [](Transform& t, const Vector3& v) { t.SetPosition(v); }, std::move(onCOmpleteAction)),
      "Move");
}

Engine::RoutineHandle Utilities::DOLocalMove(Transform& transform, Vector3 targetPos, float duration,
                                             std::function<void()> onCOmpleteAction) {
  return RoutineStarter::Start(
      Blend(
          &transform.GetSceneObject(), transform.LocalPosition(), targetPos, duration,
          [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, std::move(onCOmpleteAction)),
      "Local Move");
}

Engine::RoutineHandle Utilities::DOLocalScale(Transform& transform, Vector3 targetScale, float duration,
                                              std::function<void()> onCOmpleteAction) {
  // Passes the scale at the time of the call as the start value.
  return DOLocalScale(transform, transform.LocalScale(), targetScale, duration, std::move(onCOmpleteAction));
}

Engine::RoutineHandle Utilities::DOLocalScale(Transform& transform, Vector3 startScale, Vector3 targetScale,
                                              float duration, std::function<void()> onCOmpleteAction) {
  return RoutineStarter::Start(
      Blend(
          &transform.GetSceneObject(), startScale, targetScale, duration,
          [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, std::move(onCOmpleteAction)),
      "Local Scale");
}

double Utilities::SystemTimeInMilliseconds() {
  using namespace std::chrono;
  // Counted in microseconds first, so the fraction survives: 1234567 µs gives 1234.567. This is
  // wall-clock time and can jump when the system clock is set.
  return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

float Utilities::WorldHeight() {
  const Engine::Camera* camera = Engine::Camera::Main();
  // The orthographic size is half the view's height: 5 gives 10 world units.
  return camera ? 2.0f * camera->m_OrthographicSize : 0.0f;
}

float Utilities::WorldWidth() {
  // The height is raised to at least 1 so that a screen reporting 0 does not cause a division by
  // zero.
  const float aspect =
      static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(1, Engine::Screen::Height()));
  return WorldHeight() * aspect;
}

// The axes are scaled independently: a 540 x 1920 screen gives 0.5 here and 1 from YScale.
float Utilities::XScale() { return static_cast<float>(Engine::Screen::Width()) / 1080.0f; }
float Utilities::YScale() { return static_cast<float>(Engine::Screen::Height()) / 1920.0f; }

}  // namespace Orvane::Core::Utilities
