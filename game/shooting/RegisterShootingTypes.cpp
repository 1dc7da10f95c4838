/*
 * Ties the name of each shooting component and skill to its C++ type in the engine's registry,
 * which is what lets a loaded file create one by name.
 */
#include "game/shooting/RegisterShootingTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/shooting/AnimTrigger.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/CustomShooter.h"
#include "game/shooting/DoubleShot.h"
#include "game/shooting/ForwardLooker.h"
#include "game/shooting/Pierce.h"
#include "game/shooting/RangeWall.h"
#include "game/shooting/Ricochet.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/shooting/Skill.h"
#include "game/shooting/StoneShooter.h"
#include "game/shooting/TripleShot.h"

namespace Orvane {

void RegisterShootingTypes() {
  using Engine::RegisterComponent;
  // Each string is the name stored in scene and asset files, without its namespace, so changing
  // one leaves the files that use it with an unknown type. A new type of this directory needs its
  // own line here before a file can name it.
  RegisterComponent<Game::RunnerShooterController>("RunnerShooterController");
  RegisterComponent<Game::BaseShooter>("BaseShooter");
  RegisterComponent<Game::CustomShooter>("CustomShooter");
  RegisterComponent<Game::StoneShooter>("StoneShooter");
  RegisterComponent<Game::AnimTrigger>("AnimTrigger");
  RegisterComponent<Game::RangeWall>("RangeWall");
  RegisterComponent<Game::ForwardLooker>("ForwardLooker");
  RegisterComponent<Bullet>("Bullet");
  RegisterComponent<RunnerGenerator::Skill>("Skill");
  RegisterComponent<RunnerGenerator::DoubleShot>("DoubleShot");
  RegisterComponent<RunnerGenerator::TripleShot>("TripleShot");
  RegisterComponent<RunnerGenerator::Pierce>("Pierce");
  RegisterComponent<RunnerGenerator::Ricochet>("Ricochet");
}

}  // namespace Orvane
