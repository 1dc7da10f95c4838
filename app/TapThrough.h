#pragma once

namespace Orvane::App {

// Until the interface scene has its screens, a tap anywhere answers the stage that waits for
// the player: tap to play, play, next level after a completed level, restart after a failed one.
class TapThrough {
 public:
  void Attach();
  void Detach();
  // Answers the stage the game manager waits in now, as a tap would; nothing in other stages.
  static void AnswerWaitingStage();

 private:
  int m_Listener = 0;
};

}  // namespace Orvane::App
