/*
 * Keeps the health of a track object and breaks it when the health runs out. CalculateHealth sets
 * the starting figure, and for hit-count objects the loss per hit, so it has to run before hits
 * arrive and again after a maximum changes. Hits come in through the interactable's damage list,
 * and at zero health Break goes back to that interactable, whose break list then reaches this
 * module's OnBreakAction.
 */
#include "game/track/ModuleDamageable.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "game/data/IncrementalManager.h"
#include "game/track/Interactable.h"

namespace Orvane::Game {

namespace {
constexpr float INFINITE_HEALTH = 9999.0f;
constexpr float MAX_HEALTH = 99999.0f;

// The current value of an upgrade; 1 when the game has no upgrades (a test scene) or no such one.
float UpgradeValue(const char* id) {
  IncrementalIdle::IncrementalManager* manager = IncrementalIdle::IncrementalManager::Instance();
  if (!manager) return 1.0f;
  const IncrementalIdle::IncrementalProperty* property = manager->GetProperty(id);
  const IncrementalIdle::IncrementalValue* value = property ? property->GetCurrentValue() : nullptr;
  return value ? value->m_Value : 1.0f;
}

void Play(const Engine::Ref<Engine::FeedbackPlayer>& feedbacks) {
  if (Engine::FeedbackPlayer* player = feedbacks.Get()) player->PlayFeedbacks();
}
}  // namespace

void ModuleDamageable::Describe(Engine::Schema<ModuleDamageable>& s) {
  s.Inherit<BaseInteractableModule>();
  s.Field("m_HealhType", &ModuleDamageable::m_HealhType).Names({"Infinity", "Health", "HitCount"});
  s.Field("m_MaxHealth", &ModuleDamageable::m_MaxHealth).Min(0);
  s.Field("m_MaxHitCount", &ModuleDamageable::m_MaxHitCount).Min(0);
  s.Field("m_DamageFeedbacks", &ModuleDamageable::m_DamageFeedbacks);
  s.Field("m_BreakFeedbacks", &ModuleDamageable::m_BreakFeedbacks);
}

void ModuleDamageable::CalculateHealth() {
  if (!m_UseModule) return;
  switch (m_HealhType) {
    case HealthType::Infinity:
      m_Health = INFINITE_HEALTH;
      break;
    case HealthType::Health:
      m_Health = m_MaxHealth;
      break;
    case HealthType::HitCount:
      // With upgrades at 2 and 3 and a count of 5, the health is 30 and each hit takes 6, so five
      // hits empty it at any upgrade level.
      m_Health = UpgradeValue("Damage") * UpgradeValue("FireRate") * m_MaxHitCount;
      // A count of zero would divide by zero; the health is then 0 as well, and the first hit
      // breaks the object.
      m_HealthDecreaseValue = m_MaxHitCount > 0.0f ? m_Health / m_MaxHitCount : m_Health;
      break;
  }
  m_StartHealth = m_Health;
}

void ModuleDamageable::Damage(float damage) {
  if (!m_UseModule) return;
  ++m_DamageCount;
  switch (m_HealhType) {
    case HealthType::Infinity:
      break;
    case HealthType::Health:
      m_Health = std::clamp(m_Health - damage, 0.0f, MAX_HEALTH);
      break;
    case HealthType::HitCount:
      m_Health = std::clamp(m_Health - m_HealthDecreaseValue, 0.0f, MAX_HEALTH);
      // The health is a whole number of hits; rounding must not leave a sliver that asks for
      // one hit more than the count.
      if (m_Health < m_HealthDecreaseValue * 0.5f) m_Health = 0.0f;
      break;
  }
  Play(m_DamageFeedbacks);
  if (m_Health <= 0.0f) Break();
}

void ModuleDamageable::Break() {
  if (RunnerGenerator::Interactable* target = interactable.Get()) target->Break();
  Play(m_BreakFeedbacks);
}

// Also covers a break that did not come from lost health, such as a direct call to the
// interactable's Break.
void ModuleDamageable::OnBreakAction() {
  if (m_UseModule) Play(m_BreakFeedbacks);
}

}  // namespace Orvane::Game
