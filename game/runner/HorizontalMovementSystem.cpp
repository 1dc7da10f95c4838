/*
 * Splits steering into input and motion. Touch callbacks store a sideways target, a lean direction
 * and a lean speed; OnFrame then applies them to the two containers while m_Active is set. The
 * containers come from the base Setup, and StartMove and StopMove switch the flag. Listeners live
 * from OnEnable to OnDisable.
 */
#include "game/runner/HorizontalMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "game/data/RemoteVariables.h"

namespace Orvane::RunnerGenerator {

namespace {
// Stands in for the remote parameters when there is no instance; being static, it can be returned
// by reference.
const Data::Remote::Parameters DEFAULTS;
// Screen pixels of a drag to container units, per unit of horizontal move speed.
constexpr float PIXEL_TO_UNITS = 0.01f;
// Below this many pixels a frame a drag counts as slow and leans gently.
constexpr float FAST_DRAG_PIXELS = 2.0f;
}  // namespace

void HorizontalMovementSystem::Describe(Engine::Schema<HorizontalMovementSystem>& s) {
  s.Field("HorizontalPos", &HorizontalMovementSystem::HorizontalPos);
}

const Data::Remote::Parameters& HorizontalMovementSystem::Params() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote ? remote->m_Parameters : DEFAULTS;
}

float HorizontalMovementSystem::HorizontalMoveSpeed() { return Params().m_RunnerHorizontalMoveSpeed; }
float HorizontalMovementSystem::HorizontalSmoothing() { return Params().m_RunnerHorizontalSmoothing; }
Engine::Vector2 HorizontalMovementSystem::HorizontalLimits() { return Params().m_RunnerHorizontalLimits; }
HorizontalMovementSystem::RotationAxis HorizontalMovementSystem::RotateAxis() { return Params().m_RotationAxis; }
bool HorizontalMovementSystem::IsRotateActive() { return Params().m_RunnerRotateActive; }
float HorizontalMovementSystem::RotateSpeed() { return Params().m_RunnerRotateSpeed; }
float HorizontalMovementSystem::MaxRotateAngle() { return Params().m_RunnerRotateAngle; }

void HorizontalMovementSystem::OnEnable() {
  // The callbacks capture this, so the returned ids are kept for OnDisable to remove them before
  // the object goes away.
  m_GestureListener = Engine::Touch::OnGesture().Add([this](const std::vector<Engine::Finger*>& f) { OnGesture(f); });
  m_FingerUpListener = Engine::Touch::OnFingerUp().Add([this](Engine::Finger& f) { OnFingerUp(f); });
  m_FingerDownListener = Engine::Touch::OnFingerDown().Add([this](Engine::Finger& f) { OnFingerDown(f); });
}

void HorizontalMovementSystem::OnDisable() {
  Engine::Touch::OnGesture().Remove(m_GestureListener);
  Engine::Touch::OnFingerUp().Remove(m_FingerUpListener);
  Engine::Touch::OnFingerDown().Remove(m_FingerDownListener);
}

void HorizontalMovementSystem::OnGesture(const std::vector<Engine::Finger*>& fingers) {
  // A finger that went down on an interface widget belongs to the interface and never steers.
  auto steering =
      std::find_if(fingers.begin(), fingers.end(), [](const Engine::Finger* f) { return !f->m_StartedOverUi; });
  // With no steering finger, the target and lean stay as they were.
  if (steering == fingers.end()) return;
  const float dx = (*steering)->ScreenDelta().x;
  const Engine::Vector2 limits = HorizontalLimits();
  // With a move speed of 2, a drag of 50 pixels shifts the target by 2 * 0.01 * 50 = 1 unit.
  HorizontalPos += HorizontalMoveSpeed() * PIXEL_TO_UNITS * dx;
  // std::clamp needs low <= high. The max ensures this: limits of (3, -3) collapse to 3 and 3.
  HorizontalPos = std::clamp(HorizontalPos, limits.x, std::max(limits.x, limits.y));
  if (!IsRotateActive()) return;
  RotationValue = dx;
  if (std::fabs(RotationValue) >= FAST_DRAG_PIXELS)
    RotationSpeed = RotateSpeed();
  else if (!FingerDown)
    RotationSpeed = 1.0f;
}

void HorizontalMovementSystem::OnFingerUp(Engine::Finger& finger) {
  if (finger.m_StartedOverUi) return;
  // A zero value makes upright the target, and Rotate returns there at the configured speed.
  RotationValue = 0.0f;
  RotationSpeed = RotateSpeed();
  FingerDown = true;
}

void HorizontalMovementSystem::OnFingerDown(Engine::Finger& finger) {
  if (!finger.m_StartedOverUi) FingerDown = false;
}

void HorizontalMovementSystem::OnFrame() {
  // Only the motion is gated; OnGesture goes on updating the target while the system is inactive.
  if (!m_Active) return;
  Move();
  if (IsRotateActive()) Rotate();
  if (Engine::Touch::FingerCount() == 0) RotationValue = 0.0f;
}

void HorizontalMovementSystem::Move() {
  Engine::SceneObject* container = m_MovementContainer.Get();
  if (!container) return;
  Engine::Transform& t = container->GetTransform();
  Engine::Vector3 p = t.LocalPosition();
  // With smoothing 0.2 and a target of 2, x goes from 0 to 0.4, then to 0.72. The clamp stops
  // larger settings from overshooting.
  p.x += (HorizontalPos - p.x) * std::clamp(HorizontalSmoothing(), 0.0f, 1.0f);
  t.SetLocalPosition(p);
}

void HorizontalMovementSystem::Rotate() {
  Engine::SceneObject* container = m_RotationContainer.Get();
  if (!container) return;
  Engine::Transform& t = container->GetTransform();
  Engine::Vector3 euler = t.LocalEulerAngles();
  const int axis = static_cast<int>(RotateAxis());
  const float current = euler[axis];
  // Around Z the lean has the opposite sign from the other axes for the same drag.
  const float sign = RotateAxis() == RotationAxis::Z ? -1.0f : 1.0f;
  const float maxAngle = MaxRotateAngle();
  const float target = RotationValue > 0 ? sign * maxAngle : RotationValue < 0 ? -sign * maxAngle : 0.0f;
  // Capped at 1 so that a long frame lands on the target instead of swinging past it.
  const float step = std::clamp(RotationSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
  float d = target - current;
  // Wraps the difference into 0 to 360, then takes the shorter way. From 350 to 10 it is -340,
  // which wraps to 20; from 10 to 350 it is 340, which becomes -20.
  d = std::clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  euler[axis] = current + d * step;
  t.SetLocalEulerAngles(euler);
}

}  // namespace Orvane::RunnerGenerator
