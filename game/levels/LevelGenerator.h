#pragma once

#include <cstdint>
#include <string>

#include "game/levels/LevelLayout.h"

namespace Orvane::Levels {

// Makes a level's track and groups from a difficulty record and a seed: the record's groups
// (by its placement order and rates), shuffled by the seed, spaced by its ranges along a track
// that swings from side to side, and a gun platform's section after them. The same record and
// seed always make the same level.
class LevelGenerator {
 public:
  // How the track is drawn: a control point this far apart, swinging at most this far out,
  // the first two straight ahead; the first group stands after the start.
  static constexpr float CONTROL_POINT_DISTANCE = 30.0f;
  static constexpr float CURVE_LIMIT = 9.0f;
  static constexpr float FIRST_GROUP_AT = 16.0f;
  // The environments generated levels go through, one after another.
  static constexpr const char* ENVIRONMENTS[] = {"Meadow", "Dusk", "Glacier", "Desert"};

  // Fills `layout`'s track, groups and platform section from its difficulty record and seed.
  static bool Fill(LevelLayout& layout, const GroupLibrary& library, std::string& error);

  // The campaign after its authored levels: the k-th generated level (1-based), named
  // GeneratedName(k). Each ten of them are a loop tougher than the ten before.
  static std::string GeneratedName(int64_t k);
  // k from a generated level's name; 0 for another name.
  static int64_t GeneratedIndex(const std::string& name);
  static LevelLayout GeneratedLayout(int64_t k);
};

}  // namespace Orvane::Levels
