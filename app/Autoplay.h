#pragma once

#include <vector>

namespace Orvane {
class IncrementalPropertyButton;
}
namespace Orvane::Engine {
class Selectable;
class SceneObject;
}  // namespace Orvane::Engine

namespace Orvane::App {

// The bot behind --autoplay. It answers the screens as a player does, with injected taps on the
// real buttons at their rectangles on screen: between levels it buys the affordable upgrade
// with the lowest step (its weakest stat), then taps to play; after a level it claims or takes
// the reward and presses NEXT, or TRY AGAIN after a failed one. While playing it steers with
// injected drags: it weaves from one side of the track to the other and back. All it does goes
// through the input queue, so a recording of its run replays without it.
class Autoplay {
 public:
  // Reserves its input; call once the start-up scene (with the event bus) is loaded.
  void Attach();
  // Called once per frame, before the frame runs.
  void Update();

 private:
  void AnswerScreens();
  // Taps the centre of `button` when it is shown and takes presses; true when it did.
  bool Press(Engine::Selectable* button);
  // The first interactable button under `root` whose click calls `method`.
  Engine::Selectable* FindButton(Engine::SceneObject* root, const char* method);
  bool BuyUpgrade(Engine::SceneObject* screen);
  void Steer();
  double m_NextTapAt = 0.0;
  int m_Purchases = 0;
  std::vector<Engine::Selectable*> m_Found;
  std::vector<IncrementalPropertyButton*> m_Upgrades;
  // When the bot first saw the chance meter swing (0: not yet).
  double m_MeterSince = 0.0;
  double m_NextSteerAt = 0.0;
  int m_Side = 1;
};

}  // namespace Orvane::App
