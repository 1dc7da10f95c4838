/*
 * Computes a target speed from the runner's present one and hands it to the runner's speed system
 * when the squad touches the zone. A collider without a runner, or a runner without a speed
 * system, changes nothing.
 */
#include "game/track/effectors/SpeedEffector.h"

#include "engine/assets/Schema.h"
#include "engine/spline/SplineFollower.h"
#include "game/runner/BaseMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedSystem.h"

namespace Orvane::RunnerGenerator {

void SpeedEffector::Describe(Engine::Schema<SpeedEffector>& s) {
  s.Inherit<BaseEffector>();
  s.Field("m_Speed", &SpeedEffector::m_Speed);
  s.Field("m_Continuous", &SpeedEffector::m_Continuous);
  s.Field("m_Operator", &SpeedEffector::m_Operator);
}

void SpeedEffector::OnValidate(Engine::LoadIssues& issues) {
  if (m_Operator == Operator::Divide && m_Speed == 0.0f)
    issues.Error("m_Speed", "a dividing speed zone needs a speed other than 0");
}

// A runner without a follower counts as standing still. From speed 6 with m_Speed 2, the first
// five operators give 8, 4, 12, 3 and 2; Original ignores both numbers and returns the movement
// system's speed.
float SpeedEffector::GetSpeed(Runner& runner) {
  const Engine::SplineFollower* follower = runner.m_SplineController.Get();
  const float s = follower ? follower->FollowSpeed() : 0.0f;
  switch (m_Operator) {
    case Operator::Add:
      return s + m_Speed;
    case Operator::Subtract:
      return s - m_Speed;
    case Operator::Multiply:
      return s * m_Speed;
    case Operator::Divide:
      return s / m_Speed;
    case Operator::Equality:
      return m_Speed;
    case Operator::Original:
      return BaseMovementSystem::MoveSpeed();
  }
  return s;
}

void SpeedEffector::OnInteraction(Engine::Collider& collider) {
  BaseEffector::OnInteraction(collider);
  Runner* runner = FindRunner(collider);
  if (!runner) return;
  if (SpeedSystem* speed = runner->m_SpeedSystem.Get())
    speed->ChangeSpeed(GetSpeed(*runner), m_EffectDuration, !m_Continuous, {});
}

}  // namespace Orvane::RunnerGenerator
