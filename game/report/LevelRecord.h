#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Report {

// What one played level came to: what a balancing report shows of it.
struct LevelRecord {
  // The level's number (its index in the play order + 1), its scene and which try it was.
  int32_t m_Level = 0;
  std::string m_Scene;
  int32_t m_Attempt = 1;
  bool m_Completed = false;
  // Game seconds from the start of play to the end of the run (the finish reached or failed).
  double m_PlaySeconds = 0.0;

  // The coins the level paid, by where they came from: coins on the track, money tokens, the
  // level's own reward, the ending run's multiplier and anything else (the chance meter);
  // m_Banked is their sum, as banked when the level was left (0 for a failed level, whose coins
  // are lost).
  int64_t m_CoinsPickedUp = 0;
  int64_t m_CoinsFromTokens = 0;
  int64_t m_CoinsLevelReward = 0;
  int64_t m_CoinsFromEnding = 0;
  int64_t m_CoinsOther = 0;
  int64_t m_Banked = 0;

  // The upgrades bought at the screens before this level was played.
  struct Purchase {
    std::string m_Id;
    int32_t m_Step = 0;
    int64_t m_Cost = 0;
  };
  std::vector<Purchase> m_Purchases;
  int64_t Spent() const;

  // The squad's shot data at the finish line (all 0 when it never got there).
  float m_Damage = 0.0f;
  float m_FireRate = 0.0f;
  float m_Range = 0.0f;
  bool m_ReachedFinish = false;

  // The gates the squad went through, in order: the statistic and the change it made.
  struct GateTaken {
    const char* m_Stat = "";
    float m_Value = 0.0f;
  };
  std::vector<GateTaken> m_Gates;
  // Blocks the squad ran into before the finish (each knocked it back).
  int32_t m_KnockBacks = 0;

  // The furthest ending ground reached (its position, -1 for none) and its multiplier.
  int32_t m_EndingGround = -1;
  int32_t m_Multiplier = 1;

  // The saved coins once the level was left, and then the price of each upgrade's next step
  // (-1 when it has reached its last).
  int64_t m_Balance = 0;
  struct Price {
    std::string m_Id;
    int64_t m_Cost = -1;
  };
  std::vector<Price> m_NextPrices;
};

}  // namespace Orvane::Report
