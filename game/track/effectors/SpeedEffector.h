#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/track/effectors/BaseEffector.h"

namespace Orvane::RunnerGenerator {

// A speed zone: ramps the squad's speed to a value computed from its current speed and, unless
// continuous, back to the run speed after m_EffectDuration.
class SpeedEffector : public BaseEffector {
 public:
  enum class Operator : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Equality = 4, Original = 5 };

  float m_Speed = 0.0f;
  bool m_Continuous = false;
  Operator m_Operator = Operator::Add;

  virtual float GetSpeed(Runner& runner);
  void OnInteraction(Engine::Collider& collider) override;
  void OnValidate(Engine::LoadIssues& issues) override;

  static void Describe(Engine::Schema<SpeedEffector>& s);
};

}  // namespace Orvane::RunnerGenerator
