/*
 * Offers a jump through the modifier interface: the two-number StartModify is a shorthand that
 * builds the parameter form, and DOModify awaits DOJump before it calls back.
 */
#pragma once

#include "game/runner/BaseModifier.h"

namespace Orvane::RunnerGenerator {

// A jump driven by {"Height", "Duration"}.
class JumpModifier : public BaseModifier {
 public:
  // DOJump passes this to SpeedRamp::Jump beside the height and duration.
  float m_JumpSpeed = 2.0f;

  void StartModify(float jumpHeight, float duration, std::function<void()> callback);
  void StartModify(ModifierParams parameters, std::function<void()> callback) override;
  Engine::Routine DOModify(ModifierParams parameters, std::function<void()> callback) override;
  Engine::Routine DOJump(float height, float duration);
  void ApplyHeight(float currentHeight, float targetHeight, float time);

  static void Describe(Engine::Schema<JumpModifier>& s);
};

}  // namespace Orvane::RunnerGenerator
