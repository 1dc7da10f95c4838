#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/feedbacks/FeedbackRandom.h"
#include "game/feedbacks/OrvaneFeedbackParticlesBase.h"

namespace Orvane::Engine {
class UiParticles;
}

namespace Orvane::Feedbacks {

// Plays one burst of interface particles: a fixed component, or one picked at random from a
// list (then the fixed one does not play).
class OrvaneFeedbackParticleImages : public OrvaneFeedbackParticlesBase {
 public:
  Engine::Ref<Engine::UiParticles> BoundParticleSystem;
  // Moves the particles' objects to the play position (world) before playing.
  bool MoveToPosition = false;
  std::vector<Engine::Ref<Engine::UiParticles>> RandomParticleSystems;

  static void Describe(Engine::Schema<OrvaneFeedbackParticleImages>& s);

  void PlayParticles(const Engine::Vector3& position) override;
  void StopParticles() override;

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;

 private:
  FeedbackRandom m_Random;
};

}  // namespace Orvane::Feedbacks
