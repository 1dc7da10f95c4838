#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"

namespace Orvane::Game {
class RunnerShooterController;
}

namespace Orvane::Boot {

// --trace FILE: one JSON line per fixed step with the runner's motion, for checking a run
// after the fact: frame, game time, world position, distance along the track, speed, the
// movement container's x and y, the lean angle and the runner's state and animation state; the
// shooting: bullets fired since the level began, the shot data (damage, fire rate, range), the
// weapon stage taken last and whether the weapon may fire now (played, allowed, shown); and the
// name of the last gate the squad passed ("" before the first) and the statistic it changes
// ("gate_stat": "Damage", "FireRate", "Range", or ""); the skills of the squad's
// weapon ("skills": a list of "Ricochet", "Pierce", "DoubleShot", "TripleShot").
class Trace : public Engine::RuntimeSystem {
 public:
  // False (with the reason) when the file cannot be written.
  bool Open(const std::string& path, std::string& error);
  // Flushes and closes the file; false (with the reason) when a line was not written.
  bool Close(std::string& error);
  ~Trace() override;
  void FixedStep(float fixedDeltaTime) override;

 private:
  // The name of the last gate passed, or "", as JSON string content.
  const char* LastGateName();
  // The statistic of the last gate passed, or "".
  const char* LastGateStat();
  // The skills of `shooter`'s weapon as a JSON list.
  const char* SkillNames(Game::RunnerShooterController* shooter);
  std::FILE* m_File = nullptr;
  std::string m_Path;
  char m_Gate[128] = {};
  char m_Skills[128] = {};
};

}  // namespace Orvane::Boot
