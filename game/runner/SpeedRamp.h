#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/runner/Runner.h"

namespace Orvane::Engine {
class SplineFollower;
class SceneObject;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// The ramps shared by the speed, jump and fly systems and their modifiers. Progress t grows by
// rate x frame time and each step waits for the end of the frame; the ramp runs while t < 1.1,
// so that the last step lands on the target even when the final increment overshoots 1.
namespace SpeedRamp {
// The follower's speed from its current value to `target`.
Engine::Routine Speed(Engine::Ref<Engine::SplineFollower> follower, float target, float rate);
// The container's local height from its current value to `target`.
Engine::Routine Height(Engine::Ref<Engine::SceneObject> container, float target, float rate);
// A jump: rise to `height` (Jumping), hold for `duration` (Flying), land (Landing), then the
// runner's animation state goes back to what it was.
Engine::Routine Jump(Engine::Ref<Runner> runner, Engine::Ref<Engine::SceneObject> container, float height,
                     float duration, float rate);
// A flight to `height` (a landing when 0 or less) and, with `recover`, back down after
// `duration`. The animation state returned to is the one at the start, or, when `lastState` is
// given, the one it holds: a flight up stores the state it leaves there first.
Engine::Routine Flight(Engine::Ref<Runner> runner, Engine::Ref<Engine::SceneObject> container, float height,
                       float duration, bool recover, float rate, Runner::AnimationState* lastState);
// Local y = current + (target - current) x clamp(t, 0, 1); x and z stay.
void ApplyHeight(Engine::SceneObject* container, float currentHeight, float targetHeight, float time);
}  // namespace SpeedRamp

}  // namespace Orvane::RunnerGenerator
