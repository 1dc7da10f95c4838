#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Game {

class RunnerShooterController;

// Receives the firing clip's shot events on the animated weapon model (the clip's "Shoot"
// events call Shoot) and hands them to the squad's shooter controller.
class AnimTrigger : public Engine::Component {
 public:
  // Found among the model's parents when it starts and by Setup; none on a gun platform.
  Engine::Ref<RunnerShooterController> runnerShooterController;

  void OnStart() override { Setup(); }
  void Setup();
  // The controller's Shoot, when there is a controller.
  void Shoot();

  static void Describe(Engine::Schema<AnimTrigger>& s);
};

}  // namespace Orvane::Game
