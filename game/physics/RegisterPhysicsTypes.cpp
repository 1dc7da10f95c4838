/*
 * Ties the component types of this folder to the names they are registered under.
 */
#include "game/physics/RegisterPhysicsTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/physics/ObjectPooler.h"
#include "game/physics/Pooler.h"
#include "game/physics/Raycaster.h"

namespace Orvane {

void RegisterPhysicsTypes() {
  using Engine::RegisterComponent;
  // Scene data refers to a type by this string, so renaming the class must leave the string as it
  // is.
  RegisterComponent<Managers::Pooler>("Pooler");
  RegisterComponent<Plugins::Pool::ObjectPooler>("ObjectPooler");
  RegisterComponent<Plugins::Raycaster::Raycaster>("Raycaster");
}

}  // namespace Orvane
