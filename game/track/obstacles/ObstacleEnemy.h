#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::Engine {
class Animator;
class MeshRenderer;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// An animated enemy with a health bar. Its pose is the animator's integer "State" (m_Type,
// Death once broken); the bar is the float "_Percent" of its renderer, m_BarRemap.y at full
// health and m_BarRemap.x at none. Run into while it wears a hat, it falls at once.
class ObstacleEnemy : public Obstacle {
 public:
  enum class Type : int32_t { Standing = 0, Aiming = 1, Death = 2 };

  static constexpr const char* STATE_PARAMETER = "State";
  static constexpr const char* BAR_PROPERTY = "_Percent";
  // How far an aiming enemy turns about its up axis, in degrees.
  static constexpr float AIMING_TURN = 60.0f;

  Type m_Type = Type::Standing;
  // Bar value at empty (x) and full (y) health; not clamped between.
  Engine::Vector2 m_BarRemap{-2.0f, 3.0f};
  Engine::Ref<Engine::Animator> m_Animator;
  Engine::Ref<Engine::MeshRenderer> m_Renderer;

  void OnStart() override;
  void OnFrame() override;
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  void OnInteraction(Engine::Collider& collider) override;
  void Break() override;
  // The animator and the bar's renderer are part of every enemy.
  void OnValidate(Engine::LoadIssues& issues) override;

  // The bar value for the damageable module's health now.
  float BarValue() const;

  static void Describe(Engine::Schema<ObstacleEnemy>& s);

 private:
  void SetBar(float value);
};

}  // namespace Orvane::RunnerGenerator
