/*
 * Hands the pickup component classes to the engine's registration, each under a string equal to
 * its class name; the two are written separately, so renaming a class here leaves its registered
 * name as it was.
 */
#include "game/track/pickups/RegisterPickupTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/pickups/CollectableBuff.h"
#include "game/track/pickups/Collectible.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "game/track/pickups/CollectibleSoldierCard.h"
#include "game/track/pickups/ReleasedSoldier.h"

namespace Orvane {

void RegisterPickupTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<Collectible>("Collectible");
  RegisterComponent<CollectableBuff>("CollectableBuff");
  RegisterComponent<CollectibleMoney>("CollectibleMoney");
  RegisterComponent<CollectibleSoldierCard>("CollectibleSoldierCard");
  RegisterComponent<ReleasedSoldier>("ReleasedSoldier");
}

}  // namespace Orvane
