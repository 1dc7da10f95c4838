#pragma once

namespace Orvane::App {

// The bot behind --autoplay. It answers the screens with injected taps, as a player would (tap
// to play, play, next level, restart: TapThrough hears them) and, while playing, steers with
// injected drags: it weaves from one side of the track to the other and back. All it does goes
// through the input queue, so a recording of its run replays without it.
class Autoplay {
 public:
  // Listens to the level loop; call once the start-up scene (with the event bus) is loaded.
  void Attach();
  // Called once per frame, before the frame runs.
  void Update();

 private:
  void Steer();
  const char* m_Pending = nullptr;  // the stage waiting for the bot's answer
  double m_NextSteerAt = 0.0;
  int m_Side = 1;
};

}  // namespace Orvane::App
