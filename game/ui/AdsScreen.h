#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class SceneObject;
}

namespace Orvane::UI {

class RewardedStatePopUp;

// The ads strip along the bottom, only where the game shows ads (the remote parameter
// m_AdsActive, with the ads manager's own switch): then it is visible from the start whatever
// the level loop does, its banner line with it. Without ads it stays hidden and takes no room
// or touch.
class AdsScreen : public Core::UI::Screen<AdsScreen> {
 public:
  Engine::Ref<Engine::SceneObject> m_BannerLine;
  Engine::Ref<RewardedStatePopUp> m_RewardStatePopup;

  static void Describe(Engine::Schema<AdsScreen>& s);
  void OnStart() override;
  void OnEnable() override;
  // Whether this game shows ads.
  static bool AdsShown();
};

}  // namespace Orvane::UI
