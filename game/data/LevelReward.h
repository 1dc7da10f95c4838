#pragma once

#include <cstdint>

namespace Orvane::Data {

// What a completed level pays: every coin the run earned and the level's own reward (the remote
// m_LevelReward and m_LevelRewardPerLevel for each level before it), times the multiplier of the
// furthest ending ground the squad reached (the X1 .. X10 its plates show) while the remote
// m_EndingMultiplierActive is on. The level loop opens the record when play starts and pays it
// when the level is completed, before the level-complete screen counts the coins up; the
// grounds report how far the squad got. One record per runtime.
class LevelReward {
 public:
  struct Record {
    // The furthest ground reached (its position in the row) and its multiplier; -1 and 1 before
    // the first.
    int32_t m_Ground = -1;
    int32_t m_Multiplier = 1;
    // The level's own reward, and the run's coins with it before and after the multiplication;
    // set when it is paid.
    int64_t m_Reward = 0;
    int64_t m_Coins = 0;
    int64_t m_Total = 0;
    bool m_Paid = false;
    // What the run had earned when play started (the statistics' total).
    int64_t m_EarnedBefore = 0;
  };

  // The sources of the level's own reward and of the coins the multiplication adds, in the coin
  // reports.
  static constexpr const char* REWARD_SOURCE = "level_reward";
  static constexpr const char* SOURCE = "ending_multiplier";

  // Play starts: no ground reached, nothing paid.
  static void Begin();
  // The squad reached ground `ground` whose plate says `multiplier`: kept when it is further.
  static void Reach(int32_t ground, int32_t multiplier);
  // The level (at index `levelIndex`) is completed: its reward joins the run's purse, the coins
  // earned since Begin (also those still flying to the counter) are counted with it, and the
  // multiplied part joins the purse at once. Once per level; the multiplier counts as 1 when the
  // remote switch is off.
  static void Pay(int32_t levelIndex);
  // The reward of the level at index `levelIndex`, from the remote parameters.
  static int64_t RewardOf(int32_t levelIndex);
  static const Record& Current();
  // Whether the remote switch is on.
  static bool MultiplierActive();
};

}  // namespace Orvane::Data
