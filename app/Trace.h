#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"

namespace Orvane::App {

// --trace FILE: one JSON line per fixed step with the runner's motion, for checking a run
// after the fact: frame, game time, world position, distance along the track, speed, the
// movement container's x and y, the lean angle, the runner's state and animation state, and
// the name of the last gate the squad passed ("" before the first).
class Trace : public Engine::RuntimeSystem {
 public:
  // False (with the reason) when the file cannot be written.
  bool Open(const std::string& path, std::string& error);
  ~Trace() override;
  void FixedStep(float fixedDeltaTime) override;

 private:
  // The name of the last gate passed, or "", as JSON string content.
  const char* LastGateName();
  std::FILE* m_File = nullptr;
  char m_Gate[128] = {};
};

}  // namespace Orvane::App
