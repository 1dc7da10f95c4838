/*
 * Moves a follower's speed or a container's height to a target frame by frame, and builds jumps
 * and flights from the height ramp. Jump and Flight await Height for the movement and switch the
 * runner's animation state around it. A Ref is checked again before it is used after a wait,
 * because its object may be destroyed while the routine is suspended; the routine then ends where
 * it stands.
 */
#include "game/runner/SpeedRamp.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/spline/SplineFollower.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator::SpeedRamp {

namespace {
// The margin past 1 makes room for a step that clamps to exactly the target: at 0.04 per frame t
// passes 0.96, 1.0, 1.04 and 1.08 and stops at 1.12. This relies on a frame adding no more than
// 0.1.
constexpr float RAMP_END = 1.1f;
}

Engine::Routine Speed(Engine::Ref<Engine::SplineFollower> follower, float target, float rate) {
  if (!follower) co_return;
  float t = 0.0f;
  // Taken once, so the ramp stays linear: from 5 to 10, t = 0.5 gives 7.5. Blending from the live
  // speed each frame would bend it.
  const float start = follower->FollowSpeed();
  do {
    Engine::SplineFollower* f = follower.Get();
    if (!f) co_return;
    f->SetFollowSpeed(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
    t += rate * Engine::Time::DeltaTime();
    co_await Engine::Wait::EndOfFrame();
  } while (t < RAMP_END);
}

void ApplyHeight(Engine::SceneObject* container, float currentHeight, float targetHeight, float time) {
  if (!container) return;
  Engine::Transform& transform = container->GetTransform();
  Engine::Vector3 p = transform.LocalPosition();
  p.y = currentHeight + (targetHeight - currentHeight) * std::clamp(time, 0.0f, 1.0f);
  transform.SetLocalPosition(p);
}

Engine::Routine Height(Engine::Ref<Engine::SceneObject> container, float target, float rate) {
  if (!container) co_return;
  const float start = container->GetTransform().LocalPosition().y;
  float t = 0.0f;
  // The height ramp tests before each step, the first included.
  while (t < RAMP_END) {
    Engine::SceneObject* c = container.Get();
    if (!c) co_return;
    ApplyHeight(c, start, target, t);
    t += rate * Engine::Time::DeltaTime();
    co_await Engine::Wait::EndOfFrame();
  }
}

Engine::Routine Jump(Engine::Ref<Runner> runner, Engine::Ref<Engine::SceneObject> container, float height,
                     float duration, float rate) {
  if (!runner) co_return;
  const Runner::AnimationState saved = runner->m_AnimState;
  runner->m_AnimState = Runner::AnimationState::Jumping;
  // With no container Height ends at once, and the animation states still follow in order without
  // any movement.
  co_await Height(container, height, rate);
  if (!runner) co_return;
  runner->m_AnimState = Runner::AnimationState::Flying;
  co_await Engine::Wait::Seconds(duration);
  if (!runner) co_return;
  runner->m_AnimState = Runner::AnimationState::Landing;
  co_await Height(container, 0.0f, rate);
  if (!runner) co_return;
  runner->m_AnimState = saved;
}

Engine::Routine Flight(Engine::Ref<Runner> runner, Engine::Ref<Engine::SceneObject> container, float height,
                       float duration, bool recover, float rate, Runner::AnimationState* lastState) {
  using State = Runner::AnimationState;
  if (!runner) co_return;
  const State atStart = runner->m_AnimState;
  // Reads *lastState when called, not here, so the pointer must stay valid until the routine ends.
  // A later landing given the same pointer returns to the state before take-off instead of Flying.
  auto restore = [&] { return lastState ? *lastState : atStart; };
  if (height > 0.0f) {
    if (lastState) *lastState = atStart;
    runner->m_AnimState = State::Jumping;
    co_await Height(container, height, rate);
    if (!runner) co_return;
    runner->m_AnimState = State::Flying;
  } else {
    runner->m_AnimState = State::Landing;
    co_await Height(container, height, rate);
    if (!runner) co_return;
    runner->m_AnimState = restore();
  }
  if (!recover) co_return;
  co_await Engine::Wait::Seconds(duration);
  if (!runner) co_return;
  runner->m_AnimState = State::Landing;
  co_await Height(container, 0.0f, rate);
  if (!runner) co_return;
  runner->m_AnimState = restore();
}

}  // namespace Orvane::RunnerGenerator::SpeedRamp
