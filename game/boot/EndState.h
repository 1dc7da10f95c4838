#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Boot {

// The state a run ends in, as one number: the player's record (what the save holds), the
// squad's shot figures, the squad's pose (every object under the runner: name, active flag,
// local position, rotation and scale; its distance along the track) and the objects broken
// during the run. A replay that gives the same number reproduced the run.
struct EndState {
  uint64_t m_Hash = 0;
  // A few of the figures behind it, for the log line.
  std::string m_Summary;

  // Reads the game as it stands now (the current runtime's).
  static EndState Compute();
  // The hash as 16 hexadecimal digits.
  static std::string Hex(uint64_t hash);
};

}  // namespace Orvane::Boot
