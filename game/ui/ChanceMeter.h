#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Orvane::Engine {
class Collider2D;
class FeedbackPlayer;
class SceneObject;
class UiText;
}  // namespace Orvane::Engine
namespace Orvane::Core {
class CollisionEmitter;
namespace UI {
class CoreButton;
}
}  // namespace Orvane::Core

namespace Orvane::UI {

// The chance meter of the level-complete screen: an indicator swings between two ends over a
// row of multiplier zones; the zone its selector (a 2D trigger) entered last sets the
// multiplier, and the texts show the base reward and base x multiplier. Claiming takes the
// multiplied reward (onRewardClaimed), collecting the base one (onRewardCollected); the collect
// button shows only after m_BtnCollectShowDelay seconds. The swing runs on OnFrame while
// m_IsWorking, and allocates nothing.
class ChanceMeter : public Engine::Component {
 public:
  struct Multiplier {
    Engine::Ref<Engine::Collider2D> m_Collider;
    int32_t m_Value = 1;
    static void Describe(Engine::Schema<Multiplier>& s);
  };

  Engine::Signal<int64_t> onRewardClaimed;
  Engine::Signal<int64_t> onRewardCollected;

  Engine::Ref<Engine::SceneObject> m_Container;
  Engine::Ref<Core::CollisionEmitter> m_SelectorCollisionEmitter;
  Engine::Ref<Engine::SceneObject> m_Indicator;
  Engine::Ref<Engine::SceneObject> m_StartPos;
  Engine::Ref<Engine::SceneObject> m_EndPos;
  Engine::Ref<Engine::FeedbackPlayer> m_OnChangeValueFeedback;
  Engine::Ref<Core::UI::CoreButton> m_BtnClaim;
  Engine::Ref<Core::UI::CoreButton> m_BtnCollect;
  Engine::Ref<Engine::UiText> m_RewardMultiplierText;
  Engine::Ref<Engine::UiText> m_BonusRewardText;
  Engine::Ref<Engine::UiText> m_RewardText;
  int32_t m_SelectedMultiplyValue = 2;
  std::vector<Multiplier> m_Multipliers;
  bool m_IsWorking = false;
  Engine::AnimationCurve m_IndicatorCurve;
  int64_t m_BaseReward = 0;
  bool m_PrettyValue = false;

  static void Describe(Engine::Schema<ChanceMeter>& s);
  // Readies the font for its numbers.
  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;

  // Sweep progress per second and the collect button's delay, from the remote parameters.
  float IndicatorSpeed() const;
  void SetIndicatorSpeed(float speed);
  float BtnCollectShowDelay() const;

  void Setup(int64_t _reward);
  void StartMeter(int64_t _reward);
  void StopMeter();
  // Claim: reports "btn_rewardcalim_tapped", stops, and tells of base x multiplier.
  void OnBtnClickRewardClaim();
  // Collect: reports "btn_rewardcollect_tapped", stops, and tells of the base reward.
  void OnBtnClickRewardCollect();
  // Base reward x the multiplier selected now.
  int64_t Bonus() const { return m_BaseReward * m_SelectedMultiplyValue; }

 private:
  void OnZoneEntered(Engine::Collider2D& zone, Engine::SceneObject& selector);
  void PlaceIndicator();
  void Subscribe();
  void Unsubscribe();

  float m_Progress = 0.0f;
  bool m_Forward = true;
  bool m_Subscribed = false;
  // The collect button's countdown (negative: not counting).
  float m_CollectIn = -1.0f;
};

}  // namespace Orvane::UI
