/*
 * Gives the engine the gun platform, its entrance, the reward slots and the buff types as
 * components, in one call.
 */
#include "game/track/platform/RegisterPlatformTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/platform/Buff.h"
#include "game/track/platform/ConveyorReward.h"
#include "game/track/platform/GunPlatform.h"
#include "game/track/platform/SimulationTrigger.h"

namespace Orvane {

void RegisterPlatformTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  // The name is a separate string, so renaming a class leaves the name it is registered under
  // unchanged.
  RegisterComponent<GunPlatform>("GunPlatform");
  RegisterComponent<ConveyorReward>("ConveyorReward");
  RegisterComponent<SimulationTrigger>("SimulationTrigger");
  RegisterComponent<Buff>("Buff");
  RegisterComponent<RewardDamage>("RewardDamage");
  RegisterComponent<RewardFireRate>("RewardFireRate");
  RegisterComponent<RewardRange>("RewardRange");
}

}  // namespace Orvane
