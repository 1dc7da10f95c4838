#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace Orvane::Feedbacks {

// A feedback's own random sequence (a sound's volume and pitch, a random point, which particles
// play). What only looks or sounds different draws nothing from the game's generator, so a run
// plays out the same with sound on or off; seeded from the names on an object's path and a
// key, the same feedback draws the same sequence in every run. Seeding allocates nothing.
class FeedbackRandom {
 public:
  void Seed(const Engine::SceneObject& object, std::string_view key = {}) {
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::string_view text) {
      for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      hash = (hash ^ '/') * 1099511628211ull;
    };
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
