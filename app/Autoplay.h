#pragma once

#include <vector>

namespace Orvane::RunnerGenerator {
class Interactable;
class Runner;
}  // namespace Orvane::RunnerGenerator

namespace Orvane::App {

// The bot behind --autoplay. It answers the screens with injected taps, as a player would (tap
// to play, play, next level, restart: TapThrough hears them) and, while playing, steers with
// injected drags: towards the gate of the next group that raises its statistic most once the
// hits it will take on the way are counted (the bot measures how often the weapon lands a hit),
// into thrown tokens, in front of the targets ahead so the weapon shoots them, and out of the way
// of obstacles about to be reached unbroken. With nothing ahead it weaves from one side of the
// track to the other. All it does goes through the input queue, so a recording of its run
// replays without it.
class Autoplay {
 public:
  // Listens to the level loop; call once the start-up scene (with the event bus) is loaded.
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
  // Where to steer: the best gate of the next group, a token, a target; false for none.
  bool Choose(RunnerGenerator::Runner& runner, float& aim) const;
  // Moves `aim` out of the lane of an unbroken obstacle the squad is about to reach.
  float AvoidObstacles(float aim) const;
  // Hits the weapon lands per second, from the hits counted on the level's objects.
  void MeasureHits();

  const char* m_Pending = nullptr;  // the stage waiting for the bot's answer
  double m_NextSteerAt = 0.0;
  int m_Side = 1;
  std::vector<Ahead> m_Ahead;
  std::vector<RunnerGenerator::Interactable*> m_Found;
  float m_HitsPerSecond = 0.0f;
  long long m_LastHits = -1;
  double m_LastHitsAt = 0.0;
};

}  // namespace Orvane::App
