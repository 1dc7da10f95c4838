#pragma once

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/Reward.h"

namespace Orvane::RunnerGenerator {

class GunPlatform;

// A reward that raises one weapon statistic by m_Value once the squad takes the platform's
// weapon. Its labels show m_Value x m_FakeMultiplier (ten times what it really gives, by
// default); the stat kinds add to the platform's totals and announce "AddBuff" when given.
class Buff : public Reward {
 public:
  // Components that show text (TextLabels).
  std::vector<Engine::Ref<Engine::Component>> m_ValueTexts;
  float m_Value = 1.0f;
  float m_FakeMultiplier = 10.0f;

  float FakeMultiplier() const { return m_FakeMultiplier; }
  // "+N" (N alone for 0 and below), N = m_Value x m_FakeMultiplier.
  std::string ShownValue() const;
  void UpdateLabels() override;
  // Nothing here; the stat kinds add m_Value to their total of the platform.
  virtual void AddBuff(GunPlatform& platform) {}

  static void Describe(Engine::Schema<Buff>& s);

 protected:
  void Announce(IRewardReceiver& receiver) override;
  // "AddBuff" with "buff" = `type`.
  void TriggerAddBuff(Game::BaseShooter::BuffType type);

 private:
  Managers::EventParams m_Params;
};

// Adds m_Value to the platform's damage total.
class RewardDamage : public Buff {
 public:
  void AddBuff(GunPlatform& platform) override;
  static void Describe(Engine::Schema<RewardDamage>& s) { s.Inherit<Buff>(); }
};

// Adds m_Value to the platform's fire-rate total.
class RewardFireRate : public Buff {
 public:
  void AddBuff(GunPlatform& platform) override;
  static void Describe(Engine::Schema<RewardFireRate>& s) { s.Inherit<Buff>(); }
};

// Adds m_Value to the platform's range total.
class RewardRange : public Buff {
 public:
  void AddBuff(GunPlatform& platform) override;
  static void Describe(Engine::Schema<RewardRange>& s) { s.Inherit<Buff>(); }
};

}  // namespace Orvane::RunnerGenerator
