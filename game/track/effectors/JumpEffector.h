#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/track/effectors/BaseEffector.h"

namespace Orvane::RunnerGenerator {

// A jump zone: the squad jumps to m_JumpHeight and holds there for m_EffectDuration.
class JumpEffector : public BaseEffector {
 public:
  float m_JumpHeight = 2.0f;
  void OnInteraction(Engine::Collider& collider) override;
  static void Describe(Engine::Schema<JumpEffector>& s);
};

}  // namespace Orvane::RunnerGenerator
