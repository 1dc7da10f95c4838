#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/feedback/Feedback.h"
#include "game/feedbacks/FeedbackRandom.h"

namespace Orvane::Engine {
class UiParticles;
}

namespace Orvane::Feedbacks {

// Plays one burst of interface particles: a fixed component, or one picked at random from a
// list (then the fixed one does not play).
class OrvaneFeedbackParticleImages : public Engine::Feedback {
 public:
  Engine::Ref<Engine::UiParticles> BoundParticleSystem;
  // Moves the particles' objects to the play position (world) before playing.
  bool MoveToPosition = false;
  std::vector<Engine::Ref<Engine::UiParticles>> RandomParticleSystems;

  static void Describe(Engine::Schema<OrvaneFeedbackParticleImages>& s);

  virtual void PlayParticles(const Engine::Vector3& position);
  virtual void StopParticles();

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override { PlayParticles(position); }
  void CustomStopFeedback(const Engine::Vector3& position, float intensity) override { StopParticles(); }
  void CustomReset() override;

 private:
  FeedbackRandom m_Random;
};

}  // namespace Orvane::Feedbacks
