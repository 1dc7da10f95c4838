#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/track/effectors/BaseEffector.h"

namespace Orvane::RunnerGenerator {

// A flight zone: the squad flies up to m_JumpHeight; with m_Recover it lands after
// m_EffectDuration, otherwise it stays up.
class FlyEffector : public BaseEffector {
 public:
  float m_JumpHeight = 3.0f;
  bool m_Recover = true;
  void OnInteraction(Engine::Collider& collider) override;
  static void Describe(Engine::Schema<FlyEffector>& s);
};

}  // namespace Orvane::RunnerGenerator
