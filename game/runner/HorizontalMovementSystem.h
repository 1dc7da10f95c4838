#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "game/data/Parameters.h"
#include "game/runner/BaseMovementSystem.h"

namespace Orvane::Engine {
struct Finger;
}

namespace Orvane::RunnerGenerator {

// Turns a one-finger horizontal drag into a sideways target, eases the movement container there
// every frame and leans the rotation container into the turn. Its tuning lives in the remote
// parameters and is read each time it is used.
class HorizontalMovementSystem : public BaseMovementSystem {
 public:
  using RotationAxis = RunnerGenerator::RotationAxis;

  float HorizontalPos = 0.0f;
  float RotationValue = 0.0f;
  float RotationSpeed = 0.0f;
  bool FingerDown = false;

  static float HorizontalMoveSpeed();
  static float HorizontalSmoothing();
  static Engine::Vector2 HorizontalLimits();
  static RotationAxis RotateAxis();
  static bool IsRotateActive();
  static float RotateSpeed();
  static float MaxRotateAngle();

  virtual void OnGesture(const std::vector<Engine::Finger*>& fingers);
  virtual void OnFingerUp(Engine::Finger& finger);
  virtual void OnFingerDown(Engine::Finger& finger);
  // Eases the container's local x toward HorizontalPos by a fixed fraction per frame.
  virtual void Move();
  // Leans toward the drag's side, the shorter way round.
  virtual void Rotate();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  static void Describe(Engine::Schema<HorizontalMovementSystem>& s);

 private:
  static const Data::Remote::Parameters& Params();
  int m_GestureListener = 0;
  int m_FingerUpListener = 0;
  int m_FingerDownListener = 0;
};

}  // namespace Orvane::RunnerGenerator
