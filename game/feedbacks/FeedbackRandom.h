#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Hash.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Feedbacks {

// A feedback's own random sequence (a sound's volume and pitch, a random point, which particles
// play). What only looks or sounds different draws nothing from the game's generator, so a run
// plays out the same with sound on or off; seeded from the names on an object's path and a
// key, the same feedback draws the same sequence in every run. Seeding allocates nothing.
class FeedbackRandom {
 public:
  void Seed(const Engine::SceneObject& object, std::string_view key = {}) {
    uint64_t hash = SEED_START;
    const auto mix = [&hash](std::string_view text) { hash = Engine::Fnv1a("/", Engine::Fnv1a(text, hash)); };
    mix(key);
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) mix(t->GetSceneObject().Name());
    m_State = hash | 1u;
  }
  // Uniform in [min, max].
  float Range(float min, float max) {
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
  }
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
  }

 private:
  // Where the hash of the names starts (not FNV's offset basis, and kept: every feedback's
  // sequence, and so every recorded run's sound, follows from it).
  static constexpr uint64_t SEED_START = 1469598103934665603ull;

  // xorshift64*.
  uint64_t Next() {
    m_State ^= m_State >> 12;
    m_State ^= m_State << 25;
    m_State ^= m_State >> 27;
    return m_State * 2685821657736338717ull;
  }
  uint64_t m_State = 0x9E3779B97F4A7C15ull;
};

}  // namespace Orvane::Feedbacks
