#include "game/shooting/RegisterShootingTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane {

void RegisterShootingTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<Game::RunnerShooterController>("RunnerShooterController");
}

}  // namespace Orvane
