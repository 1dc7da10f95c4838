#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class SplineFollower;
}

namespace Orvane::RunnerGenerator {

class Runner;

// Base of the runner's timed systems (speed, jump, fly): finds the runner among its parents when
// it starts and keeps its follower and containers at hand.
class BaseRunnerSystem : public Engine::Component {
 public:
  Engine::Ref<Runner> m_Runner;
  Engine::Ref<Engine::SplineFollower> m_SplineController;
  Engine::Ref<Engine::SceneObject> m_MovementContainer;
  Engine::Ref<Engine::SceneObject> m_RotationContainer;

  virtual void Setup();
  void OnStart() override { Setup(); }

  static void Describe(Engine::Schema<BaseRunnerSystem>&) {}
};

}  // namespace Orvane::RunnerGenerator
