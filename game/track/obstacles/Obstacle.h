#pragma once

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHint.h"

namespace Orvane::RunnerGenerator {

class Runner;

// Blocks the squad: running into it knocks the squad back, except on the finishing run, where
// touching it completes the level. The reaction comes on every touch that reaches it; the
// interaction itself (feedback, list) only the first time. Its hint: a blocker, and a target
// while shooting can break it (its health left).
class Obstacle : public Interactable, public ITrackHint {
 public:
  Obstacle() { m_SingleInteraction = true; }
  void OnInteraction(Engine::Collider& collider) override;
  void Hint(TrackHint& out) const override;
  static void Describe(Engine::Schema<Obstacle>& s) { s.Inherit<Interactable>(); }

 protected:
  // The level's runner, or null outside a level.
  static Runner* CurrentRunner();
};

}  // namespace Orvane::RunnerGenerator
