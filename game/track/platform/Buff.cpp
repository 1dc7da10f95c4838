/*
 * Shows a buff's value on its labels and adds it to a gun platform's totals. Announce() passes a
 * GunPlatform receiver to the virtual AddBuff(), where the stat kinds raise their total and then
 * call TriggerAddBuff(). That call reuses m_Params, which UpdateLabels() fills beforehand.
 */
#include "game/track/platform/Buff.h"

#include "engine/assets/Schema.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TextTarget.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/track/platform/GunPlatform.h"

namespace Orvane::RunnerGenerator {

void Buff::Describe(Engine::Schema<Buff>& s) {
  s.Inherit<Reward>();
  s.Field("m_ValueTexts", &Buff::m_ValueTexts);
  s.Field("m_Value", &Buff::m_Value);
  s.Field("m_FakeMultiplier", &Buff::m_FakeMultiplier);
}

std::string Buff::ShownValue() const {
  // With m_Value 0.5 and a multiplier of 10 the label reads "+5". The sign test looks at m_Value
  // alone, not at the product.
  return (m_Value > 0.0f ? "+" : "") + Engine::NumberFormat::Format(m_FakeMultiplier * m_Value, "{0}");
}

void Buff::UpdateLabels() {
  Reward::UpdateLabels();
  // The parameter table is made before play: giving a buff then allocates nothing.
  m_Params.try_emplace(Managers::EventKeys::Buff, int32_t{0});
  if (m_ValueTexts.empty()) return;
  const std::string shown = ShownValue();
  for (const auto& ref : m_ValueTexts)
    if (auto* text = dynamic_cast<Engine::TextTarget*>(ref.Get())) text->SetText(shown);
}

void Buff::Announce(IRewardReceiver& receiver) {
  // A receiver that is no GunPlatform gets no buff and no event.
  if (auto* platform = dynamic_cast<GunPlatform*>(&receiver.ReceiverComponent())) AddBuff(*platform);
}

void Buff::TriggerAddBuff(Game::BaseShooter::BuffType type) {
  // Overwrites the entry made in UpdateLabels(); if that hasn't run, the entry is created here.
  m_Params[Managers::EventKeys::Buff] = static_cast<int32_t>(type);
  Managers::EventManager::TriggerEvent(Managers::Events::AddBuff, m_Params);
}

void RewardDamage::AddBuff(GunPlatform& platform) {
  // Gifts add up, and the total is raised before the event goes out.
  platform.m_DamageBuff += m_Value;
  TriggerAddBuff(Game::BaseShooter::BuffType::Damage);
}

void RewardFireRate::AddBuff(GunPlatform& platform) {
  platform.m_FireRateBuff += m_Value;
  TriggerAddBuff(Game::BaseShooter::BuffType::FireRate);
}

void RewardRange::AddBuff(GunPlatform& platform) {
  platform.m_RangeBuff += m_Value;
  TriggerAddBuff(Game::BaseShooter::BuffType::Range);
}

}  // namespace Orvane::RunnerGenerator
