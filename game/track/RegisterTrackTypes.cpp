#include "game/track/RegisterTrackTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/FlyEffector.h"
#include "game/track/Gate.h"
#include "game/track/JumpEffector.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/ModuleDropHat.h"
#include "game/track/ModuleMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleEnemy.h"
#include "game/track/ObstacleGateLock.h"
#include "game/track/ObstacleHexagon.h"
#include "game/track/ObstacleSpeeder.h"
#include "game/track/SpeedEffector.h"

namespace Orvane {

void RegisterTrackTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<SpeedEffector>("SpeedEffector");
  RegisterComponent<JumpEffector>("JumpEffector");
  RegisterComponent<FlyEffector>("FlyEffector");
  RegisterComponent<Obstacle>("Obstacle");
  RegisterComponent<ObstacleEnemy>("ObstacleEnemy");
  RegisterComponent<ObstacleGateLock>("ObstacleGateLock");
  RegisterComponent<ObstacleHexagon>("ObstacleHexagon");
  RegisterComponent<ObstacleSpeeder>("ObstacleSpeeder");
  RegisterComponent<Gate>("Gate");
  RegisterComponent<Game::ModuleDamageable>("ModuleDamageable");
  RegisterComponent<Game::ModuleDropHat>("ModuleDropHat");
  RegisterComponent<Game::ModuleMovement>("ModuleMovement");
}

}  // namespace Orvane
