/*
 * Turns the coins of a run into its payout, through one Record held in the current runtime's
 * state. Begin has to come first, since it notes the earned total that Pay later subtracts. Reach
 * raises the multiplier in between, and Pay closes the record, so further calls to either change
 * nothing until the next Begin.
 */
#include "game/data/LevelReward.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"

namespace Orvane::Data {

namespace {
LevelReward::Record& Held() { return Engine::Runtime::CurrentState<LevelReward::Record>(); }

int64_t Earned() {
  const LocalVariables* local = LocalVariables::Instance();
  return local ? local->m_TotalEarnedMoney : 0;
}
}  // namespace

bool LevelReward::MultiplierActive() {
  const Remote::RemoteVariables* remote = Remote::RemoteVariables::Instance();
  return !remote || remote->m_Parameters.m_EndingMultiplierActive;
}

void LevelReward::Begin() {
  Record& record = Held();
  record = Record{};
  record.m_EarnedBefore = Earned();
}

void LevelReward::Reach(int32_t ground, int32_t multiplier) {
  Record& record = Held();
  // Distance decides, not the multiplier's size. The record starts at -1, so ground 0 counts.
  if (record.m_Paid || ground <= record.m_Ground) return;
  record.m_Ground = ground;
  // A plate of 0 or less counts as 1, so the multiplication cannot take coins away.
  record.m_Multiplier = std::max(multiplier, 1);
}

int64_t LevelReward::RewardOf(int32_t levelIndex) {
  const Remote::RemoteVariables* remote = Remote::RemoteVariables::Instance();
  if (!remote) return 0;
  const Remote::Parameters& parameters = remote->m_Parameters;
  // Widened to 64 bits before multiplying. With the default 10 and 3, index 4 pays 10 + 3 * 4 =
  // 22.
  return std::max<int64_t>(static_cast<int64_t>(parameters.m_LevelReward) +
                               static_cast<int64_t>(parameters.m_LevelRewardPerLevel) * std::max(levelIndex, 0),
                           0);
}

void LevelReward::Pay(int32_t levelIndex) {
  Record& record = Held();
  if (record.m_Paid) return;
  record.m_Paid = true;
  Local::PlayerData* player = Local::PlayerData::Instance();
  record.m_Reward = std::min<int64_t>(RewardOf(levelIndex), std::numeric_limits<int32_t>::max());
  if (player && record.m_Reward > 0)
    player->IncreaseInGameCoin(static_cast<int32_t>(record.m_Reward), REWARD_SOURCE, false, nullptr);
  // Read after the reward is handed over, so that the reward is multiplied too.
  record.m_Coins = std::max<int64_t>(Earned() - record.m_EarnedBefore, 0);
  const int64_t multiplier = MultiplierActive() ? record.m_Multiplier : 1;
  record.m_Total = record.m_Coins * multiplier;
  // The coins themselves are in the purse already, so only the difference is added: 122 coins at
  // X3 total 366 and add 244. The cap fits the call's 32-bit amount, while m_Total keeps the full
  // figure.
  const int64_t extra = std::min<int64_t>(record.m_Total - record.m_Coins, std::numeric_limits<int32_t>::max());
  if (extra > 0 && player) player->IncreaseInGameCoin(static_cast<int32_t>(extra), SOURCE, false, nullptr);
}

const LevelReward::Record& LevelReward::Current() { return Held(); }

}  // namespace Orvane::Data
