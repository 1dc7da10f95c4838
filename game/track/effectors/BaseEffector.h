#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

class Runner;

// A track zone that changes the squad's motion when the squad runs through it.
class BaseEffector : public Interactable {
 public:
  float m_EffectDuration = 1.0f;  // how long the effect holds before it is undone

  void OnInteraction(Engine::Collider& collider) override { Interactable::OnInteraction(collider); }

  static void Describe(Engine::Schema<BaseEffector>& s);

 protected:
  // The runner on the collider's object, or else among its parents.
  static Runner* FindRunner(Engine::Collider& collider);
};

}  // namespace Orvane::RunnerGenerator
