#pragma once

#include "engine/feedback/Feedback.h"

namespace Orvane::Feedbacks {

// Base of the feedbacks that start something and let it run on its own (a burst of interface
// particles, a camera shake): a play starts it, a stop (and a reset outside the cooldown) ends
// it, and initialisation starts from a stopped state.
class OrvaneFeedbackParticlesBase : public Engine::Feedback {
 public:
  virtual void PlayParticles(const Engine::Vector3& position) = 0;
  virtual void StopParticles() = 0;

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override { StopParticles(); }
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override { PlayParticles(position); }
  void CustomStopFeedback(const Engine::Vector3& position, float intensity) override { StopParticles(); }
  void CustomReset() override {
    if (!InCooldown()) StopParticles();
  }
};

}  // namespace Orvane::Feedbacks
