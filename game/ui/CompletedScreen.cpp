/*
 * Runs the level-complete screen. Show puts the counter back to the total from before the level,
 * then the production type picks the path: prototype scenes call StartRewardAndWait through
 * m_OnShown, soft-launch builds set up the chance meter, whose two events lead to StartReward, and
 * launch builds just show the NEXT box. Count-ups start from CoinsBeforeLevel, since the saved
 * total already holds the level's coins. The level is left through GameManager::NextLevel.
 */
#include "game/ui/CompletedScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "game/core/Utilities.h"
#include "game/data/LevelReward.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChanceMeter.h"
#include "game/ui/CurrencyBar.h"
#include "game/ui/NumberText.h"
#include "game/ui/RewardAnimator.h"

namespace Orvane::UI {

using Data::ProductionType;
using Data::Local::PlayerData;
using Managers::GameManager;

namespace {
// Without local variables the build counts as a prototype, so the scene-started reward still runs.
ProductionType Production() {
  const Data::LocalVariables* local = Data::LocalVariables::Instance();
  return local ? local->m_ProductionType : ProductionType::Prototype;
}
// The saved coins as they were before this level: the level banked its coins when it was
// completed, and the screen counts them in from there.
int64_t CoinsBeforeLevel() {
  // With 500 coins saved, 24 of them banked by this level, the counter starts from 476.
  const PlayerData* player = PlayerData::Instance();
  return player ? player->m_Data.m_Currencies.m_Coin.m_Value - player->BankedInGameCurrencies() : 0;
}
int64_t LevelCoins() {
  const PlayerData* player = PlayerData::Instance();
  return player ? player->m_Data.m_InGameCurrencies.m_Coin.m_Value : 0;
}
}  // namespace

void CompletedScreen::Describe(Engine::Schema<CompletedScreen>& s) {
  DescribeScreen(s);
  s.Field("m_ChanceMeter", &CompletedScreen::m_ChanceMeter);
  s.Field("m_RewardAnimator", &CompletedScreen::m_RewardAnimator);
  s.Field("m_CurrencyBar", &CompletedScreen::m_CurrencyBar);
  s.Field("m_RewardBox", &CompletedScreen::m_RewardBox);
  s.Field("m_MultiplyText", &CompletedScreen::m_MultiplyText);
  s.Field("m_OnShown", &CompletedScreen::m_OnShown);
  s.Method("StartRewardAndWait", &CompletedScreen::StartRewardAndWait);
  s.Method("OnClickNextBtn", &CompletedScreen::OnClickNextBtn);
}

void CompletedScreen::OnValidate(Engine::LoadIssues& issues) {
  m_OnShown.Validate(issues, "m_OnShown");
  // An empty m_MultiplyText is allowed and just leaves the text out; a component of the wrong kind
  // is an error.
  if (m_MultiplyText && !dynamic_cast<Engine::TextTarget*>(m_MultiplyText.Get()))
    issues.Error("m_MultiplyText", "expected a component that shows text (a UiText)");
}

void CompletedScreen::ShowMultiplication() {
  auto* text = dynamic_cast<Engine::TextTarget*>(m_MultiplyText.Get());
  if (!text) return;
  const Data::LevelReward::Record& reward = Data::LevelReward::Current();
  const bool visible = reward.m_Paid && Data::LevelReward::MultiplierActive();
  m_MultiplyText->GetSceneObject().SetActive(visible);
  if (!visible) return;
  // The short number form, as every coin figure of the screens, written without allocating: the
  // whole text ("99.9K x10 =") fits a short string.
  char shown[NumberText::BUFFER + 16];
  size_t length = NumberText::Pretty(reward.m_Coins, shown);
  const int tail =
      std::snprintf(shown + length, sizeof shown - length, " x%d =", static_cast<int>(reward.m_Multiplier));
  // snprintf returns the length it wanted, or a negative number on failure, so both ends are
  // bounded before the buffer is read. "24" and " x4 =" give 2 + 5 = 7 characters.
  length = std::min(length + static_cast<size_t>(std::max(tail, 0)), sizeof shown - 1);
  text->SetText(std::string(shown, length));
}

void CompletedScreen::OnEnable() {
  Screen::OnEnable();
  ChanceMeter* meter = m_ChanceMeter.Get();
  // A handle of 0 means not registered; the check keeps a second enable from making one claim
  // count twice.
  if (!meter || m_ClaimedListener) return;
  // A claim counts the claimed coins up; collecting (the base reward) moves on the same way.
  m_ClaimedListener = meter->onRewardClaimed.Add([this](int64_t reward) { OnChanceMeterRewardClaimed(reward); });
  m_CollectedListener = meter->onRewardCollected.Add([this](int64_t reward) { OnChanceMeterRewardCollected(reward); });
}

void CompletedScreen::OnDisable() {
  Screen::OnDisable();
  if (ChanceMeter* meter = m_ChanceMeter.Get()) {
    meter->onRewardClaimed.Remove(m_ClaimedListener);
    meter->onRewardCollected.Remove(m_CollectedListener);
  }
  // Zeroed even when the meter is gone, or the next OnEnable would take the old handles for live
  // ones and register nothing.
  m_ClaimedListener = m_CollectedListener = 0;
}

void CompletedScreen::Show() {
  if (m_State == State::Shown) return;
  Screen::Show();
  if (CurrencyBar* bar = m_CurrencyBar.Get()) bar->SetCurrencyText(CoinsBeforeLevel());
  // Hidden before m_OnShown runs: StartRewardAndWait without an animator shows this box at once,
  // and hiding it afterwards would take the NEXT button away.
  if (Engine::SceneObject* box = m_RewardBox.Get()) box->SetActive(false);
  ShowMultiplication();
  const ProductionType type = Production();
  if (ChanceMeter* meter = m_ChanceMeter.Get()) {
    if (Engine::SceneObject* container = meter->m_Container.Get()) container->SetActive(false);
    if (type == ProductionType::SoftLaunch)
      Core::Utilities::Utilities::DelayedCall(0.2f, [ref = Engine::Ref<ChanceMeter>(meter)] {
        // The level's coins are read when the delay ends, and the reference is looked up again
        // because the meter may be gone by then.
        if (ChanceMeter* m = ref.Get()) m->Setup(LevelCoins());
      });
  }
  // A launch build has neither meter nor scripted reward: its NEXT box shows at once.
  if (type == ProductionType::Launch)
    if (Engine::SceneObject* box = m_RewardBox.Get()) box->SetActive(true);
  m_OnShown.Invoke();
}

// With an animator, the first callback starts the count-up and the second moves on. Without one
// there is no count-up and the next level starts at once.
void CompletedScreen::StartReward(int64_t _reward) {
  Plugins::RewardAnimator::RewardAnimator* animator = m_RewardAnimator.Get();
  if (!animator) {
    OnClickNextBtn();
    return;
  }
  animator->DOSpawnCurrency(
      [this, _reward] {
        const int64_t before = CoinsBeforeLevel();
        if (CurrencyBar* bar = m_CurrencyBar.Get()) bar->UpdateCurrency(before, before + _reward);
      },
      [] {
        if (GameManager* gm = GameManager::Instance()) gm->NextLevel();
      });
}

// Does nothing outside prototype builds, so a scene may keep the binding in all of them. Without
// an animator the NEXT box shows at once, so the player is never left waiting for it.
void CompletedScreen::StartRewardAndWait() {
  if (Production() != ProductionType::Prototype) return;
  Plugins::RewardAnimator::RewardAnimator* animator = m_RewardAnimator.Get();
  if (!animator) {
    if (Engine::SceneObject* box = m_RewardBox.Get()) box->SetActive(true);
    return;
  }
  animator->DOSpawnCurrency(
      [this] {
        const int64_t before = CoinsBeforeLevel();
        if (CurrencyBar* bar = m_CurrencyBar.Get()) bar->UpdateCurrency(before, before + LevelCoins());
      },
      [this] {
        if (Engine::SceneObject* box = m_RewardBox.Get()) box->SetActive(true);
      });
}

void CompletedScreen::OnClickNextBtn() {
  if (GameManager* gm = GameManager::Instance()) gm->NextLevel();
}

void CompletedScreen::OnChanceMeterRewardCollected(int64_t _reward) { StartReward(_reward); }

// With 24 level coins and a claim of 96, extra is 72: only that part is added, while the count-up
// runs over the full 96. The difference is taken before the increase, which changes what
// LevelCoins returns. A claim no larger than the level's coins adds nothing but still plays the
// reward.
void CompletedScreen::OnChanceMeterRewardClaimed(int64_t _reward) {
  // The level's coins were banked when it was completed; the multiplied part joins them (and
  // is banked with the next frame), so the player gets what the meter showed.
  const int64_t extra = _reward - LevelCoins();
  if (PlayerData* player = PlayerData::Instance(); player && extra > 0)
    player->IncreaseInGameCoin(static_cast<int32_t>(extra), "chance_meter", false, nullptr);
  StartReward(_reward);
}

}  // namespace Orvane::UI
