/*
 * Registers the obstacle base class and the three kinds derived from it. The base is registered
 * under its own name too, so it counts as a component type in itself.
 */
#include "game/track/obstacles/RegisterObstacleTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/obstacles/Obstacle.h"
#include "game/track/obstacles/ObstacleEnemy.h"
#include "game/track/obstacles/ObstacleHexagon.h"
#include "game/track/obstacles/ObstacleSpeeder.h"

namespace Orvane {

void RegisterObstacleTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<Obstacle>("Obstacle");
  RegisterComponent<ObstacleEnemy>("ObstacleEnemy");
  RegisterComponent<ObstacleHexagon>("ObstacleHexagon");
  RegisterComponent<ObstacleSpeeder>("ObstacleSpeeder");
}

}  // namespace Orvane
