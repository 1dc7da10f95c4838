/*
 * Runs one flat list of calls, each pairing a component class with a text key that equals its bare
 * class name. There are no branches and no state here, so adding a type takes its header and one
 * line in the list. Shared bases such as BaseEffector and Skill have no key; their fields reach
 * the derived types through Inherit in each Describe.
 */
#include "game/track/RegisterTrackTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/Buff.h"
#include "game/track/CloneGate.h"
#include "game/track/CloneMinion.h"
#include "game/track/CollectableBuff.h"
#include "game/track/Collectible.h"
#include "game/track/CollectibleMoney.h"
#include "game/track/CollectibleSoldierCard.h"
#include "game/track/ConveyorReward.h"
#include "game/track/DoubleShot.h"
#include "game/track/FlyEffector.h"
#include "game/track/Gate.h"
#include "game/track/GateDefault.h"
#include "game/track/GateMultiplier.h"
#include "game/track/GunPlatform.h"
#include "game/track/JumpEffector.h"
#include "game/track/Minion.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/ModuleDropHat.h"
#include "game/track/ModuleMovement.h"
#include "game/track/MoneyThrower.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleEnemy.h"
#include "game/track/ObstacleGateLock.h"
#include "game/track/ObstacleHexagon.h"
#include "game/track/ObstacleSpeeder.h"
#include "game/track/Pierce.h"
#include "game/track/PlinkoGate.h"
#include "game/track/RecruitedSoldier.h"
#include "game/track/Ricochet.h"
#include "game/track/SimulationTrigger.h"
#include "game/track/SpeedEffector.h"
#include "game/track/TripleShot.h"

namespace Orvane {

// Keeps no flag of its own, so a repeated call runs the whole list again and relies on
// RegisterComponent to accept a known name.
void RegisterTrackTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  // The string, not the C++ name, is what saved data has to match: if a class is renamed, its key
  // must stay or existing assets lose it.
  RegisterComponent<SpeedEffector>("SpeedEffector");
  RegisterComponent<JumpEffector>("JumpEffector");
  RegisterComponent<FlyEffector>("FlyEffector");
  RegisterComponent<Obstacle>("Obstacle");
  RegisterComponent<ObstacleEnemy>("ObstacleEnemy");
  RegisterComponent<ObstacleGateLock>("ObstacleGateLock");
  RegisterComponent<ObstacleHexagon>("ObstacleHexagon");
  RegisterComponent<ObstacleSpeeder>("ObstacleSpeeder");
  RegisterComponent<Gate>("Gate");
  // A base does not cover its derived classes: PlinkoGate extends GateDefault, yet needs its own
  // key and its own Describe.
  RegisterComponent<GateDefault>("GateDefault");
  RegisterComponent<GateMultiplier>("GateMultiplier");
  RegisterComponent<CloneGate>("CloneGate");
  RegisterComponent<PlinkoGate>("PlinkoGate");
  RegisterComponent<MoneyThrower>("MoneyThrower");
  RegisterComponent<Collectible>("Collectible");
  RegisterComponent<CollectableBuff>("CollectableBuff");
  RegisterComponent<CollectibleMoney>("CollectibleMoney");
  RegisterComponent<CollectibleSoldierCard>("CollectibleSoldierCard");
  RegisterComponent<RecruitedSoldier>("RecruitedSoldier");
  // The using-directive above does not open namespace Game, hence the qualifier; the key leaves it
  // out.
  RegisterComponent<Game::ModuleDamageable>("ModuleDamageable");
  RegisterComponent<Game::ModuleDropHat>("ModuleDropHat");
  RegisterComponent<Game::ModuleMovement>("ModuleMovement");
  RegisterComponent<Minion>("Minion");
  RegisterComponent<CloneMinion>("CloneMinion");
  RegisterComponent<GunPlatform>("GunPlatform");
  RegisterComponent<ConveyorReward>("ConveyorReward");
  RegisterComponent<SimulationTrigger>("SimulationTrigger");
  RegisterComponent<Buff>("Buff");
  // These three rewards have no header named after them; their declarations arrive through one of
  // the includes above.
  RegisterComponent<RewardDamage>("RewardDamage");
  RegisterComponent<RewardFireRate>("RewardFireRate");
  RegisterComponent<RewardRange>("RewardRange");
  RegisterComponent<DoubleShot>("DoubleShot");
  // Adds no fields to Skill, but is a type of its own because its constructor sets the skill kind.
  RegisterComponent<TripleShot>("TripleShot");
  RegisterComponent<Pierce>("Pierce");
  RegisterComponent<Ricochet>("Ricochet");
}

}  // namespace Orvane
