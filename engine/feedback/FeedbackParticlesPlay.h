#pragma once

#include <cstdint>

#include "engine/feedback/Feedback.h"

namespace Orvane::Engine {

class ParticleBurst;

// Where a particles feedback throws its burst.
enum class ParticlesPlace : int32_t {
  // The position the list was played at (by default the player's object).
  PlayPosition = 0,
  // The burst's own object.
  BurstPosition = 1
};

// Throws one burst of an engine ParticleBurst per run. Its duration is the burst's longest
// particle lifetime, so a list waits for the sparks to fade.
class FeedbackParticlesPlay : public Feedback {
 public:
  Ref<ParticleBurst> m_Particles;
  ParticlesPlace m_Place = ParticlesPlace::PlayPosition;
  // Added to the place, in world units.
  Vector3 m_Offset{0.0f};
  // Stopping the feedback removes the particles in flight.
  bool m_ClearOnStop = true;

  static void Describe(Schema<FeedbackParticlesPlay>& s);
  float FeedbackDuration() const override;

 protected:
  void CustomInitialization(SceneObject* owner) override;
  void CustomPlayFeedback(const Vector3& position, float intensity) override;
  void CustomStopFeedback(const Vector3& position, float intensity) override;
};

}  // namespace Orvane::Engine
