/*
 * Throws cones of particles and moves them frame by frame until they expire. OnCreate() reserves
 * the store, OnEnable() enters the component in RenderRegistry, PlayAt() appends particles at the
 * back, and OnFrame() hands the frame time to Simulate(), which ages, moves and drops them.
 * PlayAt() and Simulate() share m_Particles and rely on its age order, while NextRandom() carries
 * one sequence across bursts, so successive bursts differ.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

ParticleBurst::ParticleBurst() {
  // Stays white by default while alpha falls from 1 at birth to 0 at death.
  m_ColorOverLife.SetKeys({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

void ParticleBurst::Describe(Schema<ParticleBurst>& s) {
  s.Field("m_Count", &ParticleBurst::m_Count).Range(0, static_cast<double>(MAX_PARTICLES));
  s.Field("m_Speed", &ParticleBurst::m_Speed);
  s.Field("m_Lifetime", &ParticleBurst::m_Lifetime);
  s.Field("m_Size", &ParticleBurst::m_Size);
  s.Field("m_ColorOverLife", &ParticleBurst::m_ColorOverLife);
  s.Field("m_Gravity", &ParticleBurst::m_Gravity);
  s.Field("m_Drag", &ParticleBurst::m_Drag).Min(0);
  s.Field("m_Spread", &ParticleBurst::m_Spread).Range(0, 180);
  s.Field("m_PlayOnEnable", &ParticleBurst::m_PlayOnEnable);
  s.Field("m_Additive", &ParticleBurst::m_Additive);
  s.Field("m_Seed", &ParticleBurst::m_Seed);
  s.Field("m_ReservedBursts", &ParticleBurst::m_ReservedBursts).Min(1);
  s.Method("Play", &ParticleBurst::Play);
  s.Method("Clear", &ParticleBurst::Clear);
}

void ParticleBurst::OnValidate(LoadIssues& issues) {
  if (m_Lifetime.x <= 0.0f || m_Lifetime.y < m_Lifetime.x) issues.Error("m_Lifetime", "needs 0 < min <= max seconds");
  if (m_Speed.y < m_Speed.x) issues.Error("m_Speed", "needs min <= max");
}

// With the defaults, 4 bursts of 24 make room for 96 particles. Negative settings are raised to 1
// burst or 0 particles first, since a cast to size_t would turn them into huge numbers.
size_t ParticleBurst::Room() const {
  return std::min(MAX_PARTICLES,
                  static_cast<size_t>(std::max(m_ReservedBursts, 1)) * static_cast<size_t>(std::max(m_Count, 0)));
}

void ParticleBurst::OnCreate() { m_Particles.reserve(Room()); }

void ParticleBurst::OnEnable() {
  RenderRegistry::Of(*this).m_ParticleBursts.push_back(this);
  if (m_PlayOnEnable) Play();
}

void ParticleBurst::OnDisable() {
  std::erase(RenderRegistry::Of(*this).m_ParticleBursts, this);
  m_Particles.clear();
}

const std::vector<ParticleBurst*>& ParticleBurst::AllEnabled() { return RenderRegistry::Current().m_ParticleBursts; }

float ParticleBurst::NextRandom() {
  // Seeded at the first draw rather than in the constructor, so an m_Seed set after construction
  // still counts; changing it after that draw has no effect.
  if (!m_Seeded) {
    m_RandomState =
        0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(m_Seed)) * 0xBF58476D1CE4E5B9ull);
    m_Seeded = true;
  }
  // splitmix64
  uint64_t z = (m_RandomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
  // round up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleBurst::Play() { PlayAt(GetTransform().Position()); }

void ParticleBurst::PlayAt(const Vector3& worldPosition) {
  // Particles are only drawn: with nobody watching the picture none is thrown.
  if (!Runtime::CurrentPictureWatched()) return;
  const Quaternion orientation = GetTransform().Rotation();
  const float cosSpread = std::cos(std::clamp(m_Spread, 0.0f, 180.0f) * Math::DEG2RAD);
  const int count = std::clamp(m_Count, 0, static_cast<int>(MAX_PARTICLES));
  // Particles are kept oldest first, so the oldest make room: bursts that come faster than
  // the room made at creation (m_ReservedBursts) take the place of the oldest instead of
  // growing the list in play.
  const size_t most = std::clamp(m_Particles.capacity(), static_cast<size_t>(count), MAX_PARTICLES);
  // With room for 96, 90 alive and 24 to add, the oldest 18 are erased.
  if (m_Particles.size() + count > most)
    m_Particles.erase(m_Particles.begin(), m_Particles.begin() + (m_Particles.size() + count - most));
  // Four draws per particle, in the order tilt from the axis, angle around it, speed, lifetime;
  // adding or reordering one changes what a given seed produces.
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap: cos(theta) uniform in [cos(spread), 1].
    const float cosTheta = Math::LerpUnclamped(1.0f, cosSpread, NextRandom());
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * Math::PI * NextRandom();
    const Vector3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    Particle p;
    p.position = worldPosition;
    p.velocity = orientation * direction * Math::LerpUnclamped(m_Speed.x, m_Speed.y, NextRandom());
    p.lifetime = std::max(1e-3f, Math::LerpUnclamped(m_Lifetime.x, m_Lifetime.y, NextRandom()));
    m_Particles.push_back(p);
  }
}

void ParticleBurst::OnFrame() { Simulate(Time::DeltaTime()); }

void ParticleBurst::Simulate(float deltaTime) {
  if (m_Particles.empty() || deltaTime <= 0.0f) return;
  // Held at 0 so that a long frame stops particles instead of reversing them: a drag of 2 over
  // 0.75 s gives 1 - 1.5, taken as 0.
  const float keep = std::max(0.0f, 1.0f - m_Drag * deltaTime);
  for (Particle& p : m_Particles) {
    p.age += deltaTime;
    p.velocity = (p.velocity + m_Gravity * deltaTime) * keep;
    p.position += p.velocity * deltaTime;
  }
  // The survivors keep their order, which PlayAt needs to evict the oldest from the front.
  std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace Orvane::Engine
