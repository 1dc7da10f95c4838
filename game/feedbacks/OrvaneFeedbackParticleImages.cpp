/*
 * Turns a feedback's play and stop into Play and Clear calls on interface particle components. The
 * base class routes plays to PlayParticles, and stops and resets outside the cooldown to
 * StopParticles. A non-empty random list takes the play over from the bound component.
 */
#include "game/feedbacks/OrvaneFeedbackParticleImages.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiParticles.h"

namespace Orvane::Feedbacks {

void OrvaneFeedbackParticleImages::Describe(Engine::Schema<OrvaneFeedbackParticleImages>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("BoundParticleSystem", &OrvaneFeedbackParticleImages::BoundParticleSystem);
  s.Field("MoveToPosition", &OrvaneFeedbackParticleImages::MoveToPosition);
  s.Field("RandomParticleSystems", &OrvaneFeedbackParticleImages::RandomParticleSystems).MaxCount(64);
}

void OrvaneFeedbackParticleImages::CustomInitialization(Engine::SceneObject* owner) {
  // Seeded before the first pick, since PlayParticles draws from it.
  m_Random.Seed(GetSceneObject());
  StopParticles();
}

void OrvaneFeedbackParticleImages::PlayParticles(const Engine::Vector3& position) {
  // The pick is made further down, so the whole list is moved, not just the entry that will play.
  if (MoveToPosition) {
    if (Engine::UiParticles* bound = BoundParticleSystem.Get())
      bound->GetSceneObject().GetTransform().SetPosition(position);
    for (const auto& ref : RandomParticleSystems)
      if (Engine::UiParticles* particles = ref.Get()) particles->GetSceneObject().GetTransform().SetPosition(position);
  }
  if (!RandomParticleSystems.empty()) {
    // The pick indexes the list unchecked, so this relies on the integer Range leaving out its
    // upper bound: three entries must give 0, 1 or 2.
    const auto pick = static_cast<size_t>(m_Random.Range(0, static_cast<int>(RandomParticleSystems.size())));
    if (Engine::UiParticles* particles = RandomParticleSystems[pick].Get()) particles->Play();
    // Returns even when the picked reference is empty; the bound component is no fallback for it.
    return;
  }
  if (Engine::UiParticles* bound = BoundParticleSystem.Get()) bound->Play();
}

void OrvaneFeedbackParticleImages::StopParticles() {
  // Which entry played last is not remembered, so all of them are cleared.
  for (const auto& ref : RandomParticleSystems)
    if (Engine::UiParticles* particles = ref.Get()) particles->Clear();
  if (Engine::UiParticles* bound = BoundParticleSystem.Get()) bound->Clear();
}

}  // namespace Orvane::Feedbacks
