#pragma once

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"

// The finish line: crossing it announces "OnFinish" (the squad switches to its finishing run).
class FinishController : public Orvane::RunnerGenerator::Interactable {
 public:
  void OnInteraction(Orvane::Engine::Collider& collider) override;
  static void Describe(Orvane::Engine::Schema<FinishController>& s) {
    s.Inherit<Orvane::RunnerGenerator::Interactable>();
  }
};
