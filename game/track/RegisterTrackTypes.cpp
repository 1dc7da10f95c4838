/*
 * Ties each module class to the name that scenes and asset files use for it, so renaming a string
 * here breaks the files holding it.
 */
#include "game/track/RegisterTrackTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/ModuleDropHat.h"
#include "game/track/ModuleMovement.h"

namespace Orvane {

void RegisterTrackTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<Game::ModuleDamageable>("ModuleDamageable");
  RegisterComponent<Game::ModuleDropHat>("ModuleDropHat");
  RegisterComponent<Game::ModuleMovement>("ModuleMovement");
}

}  // namespace Orvane
