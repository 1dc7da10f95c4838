#pragma once

namespace Orvane::App {

// The bot behind --autoplay: it passes the tap-to-play and wait-player-act stages, plays, and
// moves on from the level-complete and level-failed stages the way a player's taps would.
class Autoplay {
 public:
  // Called once per frame, before the frame runs.
  void Update();

 private:
  double m_PlayStartedAt = -1.0;
};

}  // namespace Orvane::App
