#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class SplineFollower;
}

namespace Orvane::RunnerGenerator {

class Runner;

// The runner's movement system: switches the forward motion and the steering on and off.
class BaseMovementSystem : public Engine::Component {
 public:
  bool m_Active = false;
  Engine::Ref<Runner> m_Runner;
  Engine::Ref<Engine::SplineFollower> m_SplineController;
  Engine::Ref<Engine::SceneObject> m_MovementContainer;
  Engine::Ref<Engine::SceneObject> m_RotationContainer;

  // The run speed: the remote parameter m_RunnerSpeed, read and written there.
  static float MoveSpeed();
  static void SetMoveSpeed(float speed);

  // Finds the runner, copies its follower and containers, and stands still until StartMove.
  virtual void Setup();
  // Forward speed to the run speed; steering on.
  virtual void StartMove();
  // Forward speed 0; steering off.
  virtual void StopMove();

  void OnStart() override { Setup(); }
  static void Describe(Engine::Schema<BaseMovementSystem>&) {}
};

}  // namespace Orvane::RunnerGenerator
