/*
 * Throws a particle burst once per run and reports the burst's lifetime as the run's length, which
 * keeps the feedback playing, and a holding pause after it waiting, for that long.
 */
#include "engine/feedback/FeedbackParticlesPlay.h"

#include "engine/assets/Schema.h"
#include "engine/render/ParticleBurst.h"

namespace Orvane::Engine {

void FeedbackParticlesPlay::Describe(Schema<FeedbackParticlesPlay>& s) {
  s.Inherit<Feedback>();
  s.Field("m_Particles", &FeedbackParticlesPlay::m_Particles);
  s.Field("m_Place", &FeedbackParticlesPlay::m_Place);
  s.Field("m_Offset", &FeedbackParticlesPlay::m_Offset);
  s.Field("m_ClearOnStop", &FeedbackParticlesPlay::m_ClearOnStop);
}

float FeedbackParticlesPlay::FeedbackDuration() const {
  const ParticleBurst* burst = m_Particles.Get();
  // The multiplier changes only the time waited, not the particles: a longest lifetime of 0.8 s at
  // 0.5 counts as 0.4 s.
  return burst ? ApplyTimeMultiplier(burst->m_Lifetime.y) : 0.0f;
}

void FeedbackParticlesPlay::CustomInitialization(SceneObject* owner) {
  if (m_Active && !m_Particles) WarnOnce("m_Particles", "no particle burst; the feedback does nothing");
}

void FeedbackParticlesPlay::CustomPlayFeedback(const Vector3& position, float intensity) {
  ParticleBurst* burst = m_Particles.Get();
  if (!burst) return;
  // The offset is added to either place as it is, without the burst's rotation.
  const Vector3 place = m_Place == ParticlesPlace::BurstPosition ? burst->GetTransform().Position() : position;
  burst->PlayAt(place + m_Offset);
}

void FeedbackParticlesPlay::CustomStopFeedback(const Vector3& position, float intensity) {
  // With the option off, particles already thrown are left to the burst.
  if (ParticleBurst* burst = m_Particles.Get(); burst && m_ClearOnStop) burst->Clear();
}

}  // namespace Orvane::Engine
