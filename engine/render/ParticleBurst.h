#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// A one-shot spray of particles (a hit spark, coins bursting, confetti): each Play() throws
// m_Count particles from the object (or a given point) in a cone about the object's +y, and
// they fly, fall and fade over their lifetime. Simulated on the CPU in world space, so moving
// the object does not drag particles already thrown; drawn as camera-facing discs in one
// instanced call. Uses its own random sequence (seeded by m_Seed), never the game's.
class ParticleBurst : public Component {
 public:
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  int32_t m_Count = 24;
  // Launch speed range (min, max), world units per second.
  Vector2 m_Speed{2.0f, 5.0f};
  // Lifetime range (min, max), seconds.
  Vector2 m_Lifetime{0.4f, 0.9f};
  // Diameter at birth and at death, world units.
  Vector2 m_Size{0.25f, 0.0f};
  // Colour and alpha over a particle's life, 0 at birth and 1 at death.
  Gradient m_ColorOverLife;
  Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
  // Fraction of speed lost per second.
  float m_Drag = 1.0f;
  // Half-angle of the launch cone about +y, degrees; 180 throws in every direction.
  float m_Spread = 180.0f;
  bool m_PlayOnEnable = false;
  // Glow: added onto the picture instead of blended over it.
  bool m_Additive = false;
  int32_t m_Seed = 1;
  // Most bursts whose particles are alive at once, room for which is made when the burst is
  // created: a burst beyond them (a target hit many times a second) replaces the oldest
  // particles, so play never grows the store (which would allocate).
  int32_t m_ReservedBursts = 4;
  // Most particles alive at once, whatever the bursts; further bursts replace the oldest.
  static constexpr size_t MAX_PARTICLES = 4096;

  ParticleBurst();
  static void Describe(Schema<ParticleBurst>& s);
  void OnValidate(LoadIssues& issues) override;
  // Makes room for a few bursts at once, so playing allocates nothing (made at creation, so that a
  // burst first switched on in play allocates nothing either).
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // Throws a burst from the object's position.
  void Play();
  void PlayAt(const Vector3& worldPosition);
  // Removes every particle.
  void Clear() { m_Particles.clear(); }
  bool IsPlaying() const { return !m_Particles.empty(); }
  const std::vector<Particle>& Particles() const { return m_Particles; }
  // Advances the particles by `deltaTime` (OnFrame does, with the frame's scaled time).
  void Simulate(float deltaTime);

  // Every enabled burst on an active object of the current runtime, in the order they were
  // enabled (RenderRegistry).
  static const std::vector<ParticleBurst*>& AllEnabled();

 private:
  // Particles the bursts may keep alive: m_ReservedBursts bursts' worth, at most MAX_PARTICLES.
  size_t Room() const;
  float NextRandom();

  std::vector<Particle> m_Particles;
  uint64_t m_RandomState = 0;
  bool m_Seeded = false;
};

}  // namespace Orvane::Engine
