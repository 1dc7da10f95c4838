#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/track/pickups/Collectible.h"

namespace Orvane::RunnerGenerator {

// A coin on the track. Its worth grows with the level: with m_isDynamicValue it takes the value
// of the "Money" upgrade's step numbered by the current level (the table's last step past its
// end). Run into, it adds its coins to the run's purse, the coins flying to the counter when
// m_MoneyUIEffectActive, and as many more as the steps the player bought of the "Money" upgrade
// have added to its first value (MoneyBonus): the upgrade's table is also the coins' worth by
// level, and the upgrade raises every coin by what its card shows.
class CollectibleMoney : public Collectible {
 public:
  bool m_isDynamicValue = true;
  int32_t m_Money = 100;
  bool m_MoneyUIEffectActive = true;

  // The level's worth, when dynamic; without upgrades (a test scene) it keeps m_Money.
  void OnStart() override;
  // The first touch only: the interactable's interaction, then the coins.
  void OnInteraction(Engine::Collider& collider) override;
  // A pick-up of Worth() coins.
  void Hint(TrackHint& out) const override;

  // The "Money" upgrade's value at step `levelIndex` (its last step past the end), truncated;
  // `fallback` without the upgrade.
  static int32_t LevelWorth(int32_t levelIndex, int32_t fallback);
  // What the steps bought of the "Money" upgrade add to each coin: its current value less its
  // first, truncated (0 without the upgrade or below its first value).
  static int32_t MoneyBonus();
  // m_Money and the bonus.
  int32_t Worth() const { return m_Money + MoneyBonus(); }

  static void Describe(Engine::Schema<CollectibleMoney>& s);
};

}  // namespace Orvane::RunnerGenerator
