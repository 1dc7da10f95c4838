#include "game/track/gates/ObstacleGateLock.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/gates/Gate.h"

namespace Orvane::RunnerGenerator {

namespace {
// A flying plate's push: up by a whole number in [5, 10), sideways by up to 7.5 either way.
constexpr int PUSH_UP_MIN = 5, PUSH_UP_END = 10;
constexpr float PUSH_SIDE = 7.5f;
}  // namespace

void ObstacleGateLock::Describe(Engine::Schema<ObstacleGateLock>& s) {
  s.Inherit<Obstacle>();
  s.Field("m_Plates", &ObstacleGateLock::m_Plates);
}

void ObstacleGateLock::OnValidate(Engine::LoadIssues& issues) {
  if (!GetSceneObject().FindInParents<Gate>(true))
    issues.Error("m_Gate", "a gate lock stands under a Gate (on its own object or above it); none found");
}

void ObstacleGateLock::Hint(TrackHint& out) const {
  Obstacle::Hint(out);
  out.m_Roles = 0;
}

void ObstacleGateLock::OnCreate() { m_Gate = GetSceneObject().FindInParents<Gate>(true); }

void ObstacleGateLock::OnStart() {
  Gate* gate = m_Gate.Get();
  if (!gate)
    Engine::Log::Warning(GetSceneObject().Path() + ": ObstacleGateLock: m_Gate: no Gate on the lock or above it; " +
                         "every plate stands and no gate opens");
  const size_t shown = gate ? static_cast<size_t>(std::max(gate->m_LockObstacleHitCount, 0)) : m_Plates.size();
  tempList.clear();
  tempList.reserve(m_Plates.size());
  for (size_t i = 0; i < m_Plates.size(); ++i) {
    Engine::SceneObject* plate = m_Plates[i].Get();
    if (!plate) continue;
    plate->SetActive(i < shown);
    if (i < shown) tempList.push_back(m_Plates[i]);
  }
  // Dropped plates fly off at the root of the scene.
  GetSceneObject().GetScene().ReserveRoots(tempList.size());
  // Locked: the gate cannot be passed until the lock breaks.
  if (gate) gate->ToggleColliders(false);
}

void ObstacleGateLock::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  Obstacle::Damage(bullet, hitPoint);
  DropPlate();
}

void ObstacleGateLock::DropPlate() {
  if (tempList.empty()) {
    ToggleColliders(false);
    return;
  }
  Engine::SceneObject* plate = tempList.back().Get();
  tempList.pop_back();
  if (!plate) return;
  // A plate may carry its collider and a kinematic body from the start (the shipped lock's do), so
  // that dropping it creates nothing in play; a plate without them gets them now.
  if (!plate->Get<Engine::BoxCollider>()) plate->AddComponent<Engine::BoxCollider>();
  auto* body = plate->Get<Engine::Rigidbody>();
  if (!body) body = plate->AddComponent<Engine::Rigidbody>();
  body->SetIsKinematic(false);
  const float up = static_cast<float>(Engine::Random::Range(PUSH_UP_MIN, PUSH_UP_END));
  const float side = Engine::Random::Range(-PUSH_SIDE, PUSH_SIDE);
  const Engine::Vector3 push = Engine::Vector3(0.0f, 1.0f, 0.0f) * up + Engine::Vector3(1.0f, 0.0f, 0.0f) * side;
  body->AddForce(push, Engine::ForceMode::Impulse);
  body->AddTorque(push, Engine::ForceMode::Impulse);
  plate->SetParent(nullptr, true);
  Engine::Destroy(plate, PLATE_LIFETIME);
}

void ObstacleGateLock::OnInteraction(Engine::Collider& collider) {
  Obstacle::OnInteraction(collider);
  if (++m_CurrentHitCount == 2)
    if (Gate* gate = m_Gate.Get()) gate->Break();
}

void ObstacleGateLock::Break() {
  if (m_State == State::Broken) return;
  Obstacle::Break();
  if (Gate* gate = m_Gate.Get()) gate->ToggleColliders(true);
}

}  // namespace Orvane::RunnerGenerator
