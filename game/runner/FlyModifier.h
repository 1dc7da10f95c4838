#pragma once

#include "game/runner/BaseModifier.h"
#include "game/runner/Runner.h"

namespace Orvane::RunnerGenerator {

// A flight driven by {"Height", "Duration", "Recover"}. A landing request (height 0 or less)
// returns to the state saved by the last flight up.
class FlyModifier : public BaseModifier {
 public:
  float m_JumpSpeed = 1.5f;
  Runner::AnimationState m_LastState = Runner::AnimationState::Running;

  void StartModify(float flyHeight, float duration, bool recover, std::function<void()> callback);
  using BaseModifier::StartModify;
  Engine::Routine DOModify(ModifierParams parameters, std::function<void()> callback) override;
  Engine::Routine DOFly(float height);
  void ApplyHeight(float currentHeight, float targetHeight, float time);

  static void Describe(Engine::Schema<FlyModifier>& s);
};

}  // namespace Orvane::RunnerGenerator
