#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class SceneObject;
}

namespace Orvane::UI {

class RewardedStatePopUp;

// The ads strip along the bottom: visible from the start whatever the level loop does; its
// banner line shows while the ads manager has ads on.
class AdsScreen : public Core::UI::Screen<AdsScreen> {
 public:
  Engine::Ref<Engine::SceneObject> m_BannerLine;
  Engine::Ref<RewardedStatePopUp> m_RewardStatePopup;

  static void Describe(Engine::Schema<AdsScreen>& s);
  void OnStart() override;
  void OnEnable() override;
};

}  // namespace Orvane::UI
