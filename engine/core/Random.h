#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// The game's random source: one seeded generator, so a run with the same seed and the same
// input repeats exactly.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform in [min, max) for integers; [min, max] for floats.
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  // Uniform in [0, 1].
  static float Value();
  static uint64_t Next();
  static Vector3 InsideUnitSphere();

 private:
  static inline uint64_t s_State = 0x9E3779B97F4A7C15ull;
};

}  // namespace Orvane::Engine
