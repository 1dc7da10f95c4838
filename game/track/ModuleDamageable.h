#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/track/BaseInteractableModule.h"

namespace Orvane::Engine {
class FeedbackPlayer;
}

namespace Orvane::Game {

// Health and breaking for a track object. Each hit counts, lowers the health by its health type
// and plays the damage feedbacks; at zero health the object breaks.
class ModuleDamageable : public BaseInteractableModule {
 public:
  enum class HealthType : int32_t {
    // 9999 health that never goes down: hits count, nothing breaks.
    Infinity = 0,
    // m_MaxHealth, lowered by each bullet's damage.
    Health = 1,
    // Exactly m_MaxHitCount hits, whatever each bullet's damage; the health figure shown grows
    // with the "Damage" and "FireRate" upgrades.
    HitCount = 2
  };

  HealthType m_HealhType = HealthType::Infinity;
  float m_MaxHealth = 100.0f;
  float m_MaxHitCount = 5.0f;
  Engine::Ref<Engine::FeedbackPlayer> m_DamageFeedbacks;
  Engine::Ref<Engine::FeedbackPlayer> m_BreakFeedbacks;
  // Current health; health labels read it.
  float m_Health = 0.0f;
  int32_t m_DamageCount = 0;
  // Health taken per hit of a HitCount object.
  float m_HealthDecreaseValue = 1.0f;

  // Sets the starting health from the health type; again after a caller changes m_MaxHealth or
  // m_MaxHitCount.
  void CalculateHealth();
  // One hit: counts it, lowers the health (clamped to [0, 99999]), plays the damage feedbacks
  // and breaks the object at zero health.
  void Damage(float damage);
  // Breaks the interactable (whose break list plays m_BreakFeedbacks), then plays them again.
  void Break();
  // The health the last CalculateHealth() started from.
  float StartHealth() const { return m_StartHealth; }

  void OnCreate() override { CalculateHealth(); }
  void OnDamageAction(float damage) override { Damage(damage); }
  void OnBreakAction() override;

  static void Describe(Engine::Schema<ModuleDamageable>& s);

 private:
  float m_StartHealth = 0.0f;
};

}  // namespace Orvane::Game
