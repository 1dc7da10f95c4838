#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/SceneCallList.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class SceneObject;
}
namespace Orvane::Plugins::RewardAnimator {
class RewardAnimator;
}

namespace Orvane::UI {

class ChanceMeter;
class CurrencyBar;

// "LEVEL COMPLETE": shows the saved coins as they were before the level (the level banked its
// coins when it was completed), then by the build's production type either lets the
// scene start the reward (m_OnShown calls StartRewardAndWait: coins fly to the counter, which
// counts up by the level's coins, then the box with the NEXT button shows) or, in soft-launch
// builds, swings the chance meter 0.2 s later. Claiming the meter's reward counts the claimed
// coins up (the multiplied part is added to the level's coins, which bank it) and moves on
// to the next level; collecting does the same with the base reward. Over the count-up,
// m_MultiplyText shows how the ending run multiplied the level's coins ("24 x4 =", the count
// going up to 96); it is hidden while the remote switch of the multiplier is off.
class CompletedScreen : public Core::UI::Screen<CompletedScreen> {
 public:
  Engine::Ref<ChanceMeter> m_ChanceMeter;
  Engine::Ref<Plugins::RewardAnimator::RewardAnimator> m_RewardAnimator;
  Engine::Ref<CurrencyBar> m_CurrencyBar;
  Engine::Ref<Engine::SceneObject> m_RewardBox;
  // A component that shows text: the level's coins and the ending ground's multiplier.
  Engine::Ref<Engine::Component> m_MultiplyText;
  // Operations called each time the screen shows (scene bindings such as StartRewardAndWait).
  Engine::SceneCallList m_OnShown;

  CompletedScreen() : Screen(Managers::Events::LevelComplete.m_Start, Managers::Events::LevelComplete.m_End) {}
  static void Describe(Engine::Schema<CompletedScreen>& s);
  void OnValidate(Engine::LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;

  void StartReward(int64_t _reward);
  void StartRewardAndWait();
  void OnClickNextBtn();
  void OnChanceMeterRewardCollected(int64_t _reward);
  void OnChanceMeterRewardClaimed(int64_t _reward);

 private:
  void ShowMultiplication();
  int m_ClaimedListener = 0, m_CollectedListener = 0;
};

}  // namespace Orvane::UI
