#pragma once

#include <functional>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Routine.h"
#include "game/runner/BaseRunnerSystem.h"

namespace Orvane::RunnerGenerator {

// Flights: up to a height and, with recovery, back down after a while; without recovery the
// squad stays up until something lands it.
class FlySystem : public BaseRunnerSystem {
 public:
  float m_JumpHeight = 3.0f;
  float m_JumpDuration = 2.0f;
  float m_JumpSpeed = 1.5f;

  virtual void Fly();
  virtual void Land();
  virtual void Fly(float height, float duration, bool recover, std::function<void()> callback);
  virtual Engine::Routine DOFly(float height, float duration, bool recover, std::function<void()> callback);
  virtual Engine::Routine DOJumpAndLand(float height);
  virtual void ApplyHeight(float currentHeight, float targetHeight, float time);

  static void Describe(Engine::Schema<FlySystem>& s);
};

}  // namespace Orvane::RunnerGenerator
