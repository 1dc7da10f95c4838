/*
 * Ties the two minion components to the strings the engine registers them under, each string
 * spelled exactly as its class.
 */
#include "game/track/minions/RegisterMinionTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/minions/CloneMinion.h"
#include "game/track/minions/Minion.h"

namespace Orvane {

void RegisterMinionTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<Minion>("Minion");
  RegisterComponent<CloneMinion>("CloneMinion");
}

}  // namespace Orvane
