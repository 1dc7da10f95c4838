#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::UI {

// "TAP TO PLAY": shown while the level loop waits for the first tap; its play button lets the
// waiting stage finish.
class TapToPlayScreen : public Core::UI::Screen<TapToPlayScreen> {
 public:
  TapToPlayScreen() : Screen(Managers::Events::WaitTapToPlay.m_Start, Managers::Events::WaitTapToPlay.m_End) {}
  static void Describe(Engine::Schema<TapToPlayScreen>& s);
  // Reports "btn_taptoplay_tapped" and passes the tap to the "WaitTapToPlay" stage's action.
  void OnClickPlayBtn();
};

}  // namespace Orvane::UI
