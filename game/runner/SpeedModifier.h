#pragma once

#include "game/runner/BaseModifier.h"

namespace Orvane::RunnerGenerator {

// The speed change of a speed zone, driven by {"Speed", "Duration"}; recovers to the run speed
// when m_Recover is set.
class SpeedModifier : public BaseModifier {
 public:
  bool m_Recover = true;
  float m_AccelerationSpeed = 1.0f;
  float m_MaxSpeed = 20.0f;
  float m_MinSpeed = 1.0f;

  void StartModify(float speed, float duration, std::function<void()> callback);
  using BaseModifier::StartModify;
  void SpeedUp();
  void SpeedDown();
  Engine::Routine DOModify(ModifierParams parameters, std::function<void()> callback) override;
  Engine::Routine DOModifySpeed(float targetSpeed);

  static void Describe(Engine::Schema<SpeedModifier>& s);
};

}  // namespace Orvane::RunnerGenerator
