/*
 * Ties the steering flag to the spline follower's speed, so that both change together. Setup must
 * run first, because it fills in the follower that StartMove and StopMove write to.
 */
#include "game/runner/BaseMovementSystem.h"

#include "engine/spline/SplineFollower.h"
#include "game/data/RemoteVariables.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

float BaseMovementSystem::MoveSpeed() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  // Without a remote instance the speed reads as 7.5, and SetMoveSpeed drops its value.
  return remote ? remote->m_Parameters.m_RunnerSpeed : 7.5f;
}

void BaseMovementSystem::SetMoveSpeed(float speed) {
  if (auto* remote = Data::Remote::RemoteVariables::Instance()) remote->m_Parameters.m_RunnerSpeed = speed;
}

void BaseMovementSystem::Setup() {
  Runner::ShareParts(*this, m_Runner, m_SplineController, m_MovementContainer, m_RotationContainer);
  m_Active = false;
  StopMove();
}

void BaseMovementSystem::StartMove() {
  // The speed is read at this moment; SetMoveSpeed by itself does not touch the follower.
  if (Engine::SplineFollower* follower = m_SplineController.Get()) follower->SetFollowSpeed(MoveSpeed());
  m_Active = true;
}

void BaseMovementSystem::StopMove() {
  if (Engine::SplineFollower* follower = m_SplineController.Get()) follower->SetFollowSpeed(0.0f);
  m_Active = false;
}

}  // namespace Orvane::RunnerGenerator
