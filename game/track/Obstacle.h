#pragma once

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

// Blocks the squad: running into it knocks the squad back, except on the finishing run, where
// touching it completes the level.
class Obstacle : public Interactable {
 public:
  Obstacle() { m_SingleInteraction = true; }
  void OnInteraction(Engine::Collider& collider) override;
  static void Describe(Engine::Schema<Obstacle>& s) { s.Inherit<Interactable>(); }
};

}  // namespace Orvane::RunnerGenerator
