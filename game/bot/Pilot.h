#pragma once

#include <cstdint>
#include <vector>

#include "game/bot/BotSkill.h"
#include "game/track/TrackHint.h"

namespace Orvane::Game {
class RunnerShooterController;
}
namespace Orvane::RunnerGenerator {
class Runner;
}

namespace Orvane::Bot {

// The bot's hands in play: it reads the track through the hints of what stands ahead (the
// runtime's TrackHints, kept up to date by the objects themselves) and steers with injected
// drags, as a finger would.
//
// Its choices, in order: through the gate of the coming group that does its weapon the most good
// once the hits it will land on the way are counted (a locked gate it cannot open in time is no
// choice); before that, into a pick-up close ahead when there is room to steer back; otherwise in
// front of the target ahead that gives most for its hits (a money machine, a minion, a soldier
// card, a block it can break); always out of the lane of a blocker it cannot break before it gets
// there. On the ending run it takes the lane whose next block breaks soonest. With nothing ahead
// it weaves from side to side. Its skill decides how often it looks, how surely it aims and how
// often it gets a choice wrong.
class Pilot {
 public:
  explicit Pilot(BotSkill skill) : m_Skill(skill) {}
  // Room for the track's objects ahead: looking allocates nothing.
  void Reserve();
  // Called every frame of play; looks and steers when it is time.
  void Update();
  // A new level: the measured rates start again.
  void Reset();

  // One object ahead of the squad: its hint, how far along and to the side, and its key for the
  // skill's draws.
  struct Ahead {
    RunnerGenerator::TrackHint hint;
    float distance = 0.0f;
    float offset = 0.0f;
    uint64_t key = 0;
  };
  // What the squad's weapon does now and how fast it goes: what a choice is weighed with.
  struct Squad {
    float damage = 1.0f;
    float fireRate = 1.0f;
    float range = 10.0f;
    float speed = 7.5f;
    float offset = 0.0f;
    // Bullets the weapon fires a second, measured.
    float bulletsPerSecond = 2.0f;
    float limitLeft = -4.0f, limitRight = 4.0f;
    bool finishing = false;
  };

  // Where to steer among `ahead` (nearest first): true with `aim` set, false for nothing to steer
  // for. Public for the tests, which give it made-up tracks.
  bool Choose(const std::vector<Ahead>& ahead, const Squad& squad, float& aim) const;
  // `aim` moved out of the lane of a blocker the squad would run into unbroken.
  float AvoidBlockers(const std::vector<Ahead>& ahead, const Squad& squad, float aim) const;
  // What passing a gate whose hint is `gate`, `distance` ahead, does to the weapon: the log of the
  // ratio of the weapon's worth after to before (negative for a loss); very low for a gate that
  // will still be shut.
  static float GateWorth(const RunnerGenerator::TrackHint& gate, float distance, const Squad& squad);

 private:
  bool Look(Squad& squad);
  void Steer(float target, float current);

  BotSkill m_Skill;
  std::vector<Ahead> m_Ahead;
  double m_NextLookAt = 0.0;
  int m_Side = 1;
  // The bullets-fired count and when it was read, for the measured rate.
  long long m_LastBullets = -1;
  double m_LastBulletsAt = 0.0;
  float m_BulletsPerSecond = 2.0f;
};

}  // namespace Orvane::Bot
