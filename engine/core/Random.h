#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// The game's random source: one seeded generator per runtime (the current one's is used), so a
// run with the same seed and the same input repeats exactly, however many runtimes share the
// process. Outside any runtime the calling thread has a generator of its own; a runtime starts
// as a copy of the generator of the thread that makes it, so seeding before making a runtime
// seeds it.
class Random {
 public:
  // Seeds the current runtime's generator (outside any runtime: the thread's).
  static void Seed(uint64_t seed);
  // Uniform in [min, max) for integers; [min, max] for floats.
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  // Uniform in [0, 1].
  static float Value();
  static uint64_t Next();
  static Vector3 InsideUnitSphere();

 private:
  friend class Runtime;
  static uint64_t& State();
  // The thread's generator, outside any runtime.
  static inline constinit thread_local uint64_t t_Detached = 0x9E3779B97F4A7C15ull;
};

}  // namespace Orvane::Engine
