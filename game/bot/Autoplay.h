#pragma once

#include <vector>

namespace Orvane {
class IncrementalPropertyButton;
}
namespace Orvane::Engine {
class Selectable;
class SceneObject;
}  // namespace Orvane::Engine
namespace Orvane::RunnerGenerator {
class Interactable;
class Runner;
}  // namespace Orvane::RunnerGenerator

namespace Orvane::Bot {

// The bot behind --autoplay. It answers the screens as a player does, with injected taps on the
// real buttons at their rectangles on screen: between levels it buys the affordable upgrade
// with the lowest step (its weakest stat), then taps to play; after a level it claims or takes
// the reward and presses NEXT, or TRY AGAIN after a failed one. While playing it steers with
// injected drags: into coins, tokens and soldier cards close ahead when the next gate leaves room
// to steer back, towards the gate of the next group that raises its statistic most once the
// hits it will take on the way are counted (the bot measures how often the weapon lands a hit),
// in front of the targets ahead so the weapon shoots them, and out of the way
// of obstacles about to be reached unbroken. With nothing ahead it weaves from one side of the
// track to the other. All it does goes through the input queue, so a recording of its run
// replays without it.
class Autoplay {
 public:
  // Reserves its input; call once the start-up scene (with the event bus) is loaded.
  void Attach();
  // Called once per frame, before the frame runs.
  void Update();

 private:
  // A track object ahead of the squad: how far along the track and how far to the side.
  struct Ahead {
    RunnerGenerator::Interactable* object;
    float distance;
    float offset;
  };
  void Steer();
  // The track objects ahead of `runner` within reach, nearest first.
  void Look(RunnerGenerator::Runner& runner);
  // Where to steer: a pick-up close ahead, the best gate of the next group, a target; false for none.
  bool Choose(RunnerGenerator::Runner& runner, float& aim) const;
  // Moves `aim` out of the lane of an unbroken obstacle the squad is about to reach.
  float AvoidObstacles(float aim) const;
  // Hits the weapon lands per second, from the hits counted on the level's objects.
  void MeasureHits();

  void AnswerScreens();
  // Taps the centre of `button` when it is shown and takes presses; true when it did.
  bool Press(Engine::Selectable* button);
  // The first interactable button under `root` whose click calls `method`.
  Engine::Selectable* FindButton(Engine::SceneObject* root, const char* method);
  bool BuyUpgrade(Engine::SceneObject* screen);
  double m_NextTapAt = 0.0;
  int m_Purchases = 0;
  std::vector<Engine::Selectable*> m_Buttons;
  std::vector<IncrementalPropertyButton*> m_Upgrades;
  // When the bot first saw the chance meter swing (0: not yet).
  double m_MeterSince = 0.0;
  double m_NextSteerAt = 0.0;
  int m_Side = 1;
  std::vector<Ahead> m_Ahead;
  std::vector<RunnerGenerator::Interactable*> m_Found;
  float m_HitsPerSecond = 0.0f;
  long long m_LastHits = -1;
  double m_LastHitsAt = 0.0;
};

}  // namespace Orvane::Bot
