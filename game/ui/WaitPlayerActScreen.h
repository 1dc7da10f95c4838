#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class RectTransform;
struct Finger;
}  // namespace Orvane::Engine

namespace Orvane::UI {

// "HOLD AND DRAG": shown while the level loop waits for the player to act before play. A finger
// that goes down on m_PlayArea and on no button (a steering finger) starts the run the moment
// it touches, and plays m_PressFeedback: the same finger then steers, so the drag that starts a
// level also steers it. Presses on the screen's buttons (the upgrades, the settings) stay
// theirs.
class WaitPlayerActScreen : public Core::UI::Screen<WaitPlayerActScreen> {
 public:
  Engine::Ref<Engine::RectTransform> m_PlayArea;
  Engine::Ref<Engine::FeedbackPlayer> m_PressFeedback;

  WaitPlayerActScreen() : Screen(Managers::Events::WaitPlayerAct.m_Start, Managers::Events::WaitPlayerAct.m_End) {}
  static void Describe(Engine::Schema<WaitPlayerActScreen>& s);
  void OnEnable() override;
  void OnDisable() override;
  // The player acted: the game manager's m_IsPlayerAct.
  void OnClickPlayBtn();
  // Where a finger goes down to start the run (the middle of the play area's lower half), in
  // screen pixels: for the bot and tests.
  Engine::Vector2 PressPoint() const;

 private:
  void OnFingerDown(Engine::Finger& finger);
  int m_FingerDownListener = 0;
};

}  // namespace Orvane::UI
