/*
 * Works out what a coin is worth and pays it. OnStart fixes the level's part in m_Money, while the
 * bonus is worked out anew through Worth whenever a hint or a touch asks, so both follow the
 * upgrade's current state.
 */
#include "game/track/pickups/CollectibleMoney.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"

namespace Orvane::RunnerGenerator {

void CollectibleMoney::Describe(Engine::Schema<CollectibleMoney>& s) {
  s.Inherit<Collectible>();
  s.Field("m_isDynamicValue", &CollectibleMoney::m_isDynamicValue);
  s.Field("m_Money", &CollectibleMoney::m_Money).Min(0);
  s.Field("m_MoneyUIEffectActive", &CollectibleMoney::m_MoneyUIEffectActive);
}

int32_t CollectibleMoney::LevelWorth(int32_t levelIndex, int32_t fallback) {
  IncrementalIdle::IncrementalManager* manager = IncrementalIdle::IncrementalManager::Instance();
  const IncrementalIdle::IncrementalProperty* money = manager ? manager->GetProperty("Money") : nullptr;
  if (!money || money->m_Values.empty()) return fallback;
  // Levels past the table keep its last (largest) step: the coin's worth never falls back.
  const IncrementalIdle::IncrementalValue* value = money->GetValue(levelIndex);
  // Reached when the table has no step for this index: below zero the first value serves,
  // otherwise the last. The empty table was ruled out above, so front and back exist.
  if (!value) value = levelIndex < 0 ? &money->m_Values.front() : &money->m_Values.back();
  return static_cast<int32_t>(std::trunc(value->m_Value));
}

int32_t CollectibleMoney::MoneyBonus() {
  IncrementalIdle::IncrementalManager* manager = IncrementalIdle::IncrementalManager::Instance();
  const IncrementalIdle::IncrementalProperty* money = manager ? manager->GetProperty("Money") : nullptr;
  const IncrementalIdle::IncrementalValue* current = money ? money->GetCurrentValue() : nullptr;
  if (!current || money->m_Values.empty()) return 0;
  // The difference is truncated, not its two parts: 22.2 less 10.9 is 11.3 and adds 11 coins,
  // where truncating first would give 12. The lower limit of 0 means the bonus cannot make a coin
  // worth less than m_Money.
  return std::max(static_cast<int32_t>(std::trunc(current->m_Value - money->m_Values.front().m_Value)), 0);
}

void CollectibleMoney::OnStart() {
  // The authored m_Money is passed as the fallback, so it survives when the upgrade or its values
  // are absent.
  if (m_isDynamicValue) m_Money = LevelWorth(Managers::GameManager::CurrentLevelIndex(), m_Money);
}

void CollectibleMoney::Hint(TrackHint& out) const {
  Collectible::Hint(out);
  out.m_Offer = TrackHint::Offer::Coins;
  out.m_Value = static_cast<float>(Worth());
}

void CollectibleMoney::OnInteraction(Engine::Collider& collider) {
  // Only a coin still in its first state pays.
  if (m_State != State::None) return;
  Interactable::OnInteraction(collider);
  if (auto* player = Data::Local::PlayerData::Instance())
    player->IncreaseInGameCoin(Worth(), "interacted_collectible", m_MoneyUIEffectActive, &GetTransform());
}

}  // namespace Orvane::RunnerGenerator
