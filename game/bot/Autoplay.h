#pragma once

#include <vector>

#include "game/bot/BotSkill.h"
#include "game/bot/Pilot.h"

namespace Orvane {
class IncrementalPropertyButton;
}
namespace Orvane::Engine {
class Selectable;
class SceneObject;
}  // namespace Orvane::Engine

namespace Orvane::Bot {

// The bot behind --autoplay. It answers the screens as a player does, with injected taps on the
// real buttons at their rectangles on screen: between levels it buys the upgrades that help its
// squad most for their price (UpgradeAdvisor) while it can afford one, then taps to play; after
// a level it claims or takes the reward and presses NEXT, or TRY AGAIN after a failed one. In
// play its Pilot steers. All it does goes through the input queue, so a recording of its run
// replays without it. `skill` (--bot-skill) makes it play worse below 1, and its seed (--seed)
// makes its choices the same from run to run.
class Autoplay {
 public:
  explicit Autoplay(BotSkill skill = {}) : m_Skill(skill), m_Pilot(skill) {}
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

  BotSkill m_Skill;
  Pilot m_Pilot;
  double m_NextTapAt = 0.0;
  int m_Purchases = 0;
  bool m_WasPlaying = false;
  std::vector<Engine::Selectable*> m_Buttons;
  std::vector<IncrementalPropertyButton*> m_Upgrades;
  // When the bot first saw the chance meter swing (0: not yet).
  double m_MeterSince = 0.0;
};

}  // namespace Orvane::Bot
