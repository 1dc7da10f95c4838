#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator {

class Gate;

// The lock in front of a gate: a stack of plates, as many standing as the gate's hit count,
// one flying off per hit. While it stands the gate's colliders are off; when it breaks (on the
// hit that drops its last plate) they come back on. Run into twice, it breaks the gate instead.
class ObstacleGateLock : public Obstacle {
 public:
  // Seconds a plate flies before it goes.
  static constexpr float PLATE_LIFETIME = 5.0f;

  // Every plate, in order.
  std::vector<Engine::Ref<Engine::SceneObject>> m_Plates;
  // The plates still standing, in order; hits take them from the end.
  std::vector<Engine::Ref<Engine::SceneObject>> tempList;
  // The gate this lock stands under, found on its object or above it.
  Engine::Ref<Gate> m_Gate;
  // Times the squad has run into the lock.
  int32_t m_CurrentHitCount = 0;

  void OnCreate() override;
  void OnStart() override;
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  void OnInteraction(Engine::Collider& collider) override;
  void Break() override;
  // A lock stands under a gate.
  void OnValidate(Engine::LoadIssues& issues) override;
  // Its health as an obstacle's, offering nothing of its own: its gate's hint counts the hits it
  // takes.
  void Hint(TrackHint& out) const override;

  static void Describe(Engine::Schema<ObstacleGateLock>& s);

 private:
  // Sends the last standing plate flying, or with none left switches the lock's colliders off.
  void DropPlate();
};

}  // namespace Orvane::RunnerGenerator
