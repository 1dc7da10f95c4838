#pragma once

#include <functional>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
class SplineFollower;
}

namespace Orvane::RunnerGenerator {

class Runner;

// Named parameters of a modifier ("Speed", "Duration", "Height", "Recover").
using ModifierParams = Managers::EventParams;

// The speed, jump and flight effects driven by named parameters, for scene wiring.
class BaseModifier : public Engine::Component {
 public:
  Engine::Ref<Engine::SplineFollower> m_SplineController;
  Engine::Ref<Engine::SceneObject> m_MovementContainer;
  Engine::Ref<Engine::SceneObject> m_RotationContainer;
  Engine::Ref<Runner> m_Runner;

  void OnStart() override { Setup(); }
  virtual void Setup();
  // Starts DOModify as a routine of this component.
  virtual void StartModify(ModifierParams parameters, std::function<void()> callback);
  virtual Engine::Routine DOModify(ModifierParams parameters, std::function<void()> callback) = 0;

  static void Describe(Engine::Schema<BaseModifier>&) {}

 protected:
  static float GetFloat(const ModifierParams& parameters, const char* key, float fallback = 0.0f);
  static bool GetBool(const ModifierParams& parameters, const char* key, bool fallback = false);
};

}  // namespace Orvane::RunnerGenerator
