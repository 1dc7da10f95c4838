/*
 * Draws integers, floats and vectors from one 64-bit state, looked up on each call. All draws go
 * through Next, so the order of calls decides what each caller gets.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

uint64_t& Random::State() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->m_RandomState : t_Detached;
}

void Random::Seed(uint64_t seed) { State() = seed ^ 0x9E3779B97F4A7C15ull; }

uint64_t Random::Next() {
  // splitmix64: small, fast and good enough for gameplay.
  uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
  // An empty range draws nothing and leaves the sequence where it was.
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1.0 reachable.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace Orvane::Engine
