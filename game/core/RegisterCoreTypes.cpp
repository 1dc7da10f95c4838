/*
 * Ties each component class to the name by which scenes refer to it.
 */
#include "game/core/RegisterCoreTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/core/CollisionEmitter.h"
#include "game/core/CoreSlider.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/NoFogForCamera.h"
#include "game/core/RoutineStarter.h"

namespace Orvane {

void RegisterCoreTypes() {
  using Engine::RegisterComponent;
  // The string is separate from the class name: a class can be renamed freely, but changing its
  // string breaks the scenes that use it.
  RegisterComponent<Managers::EventManager>("EventManager");
  RegisterComponent<Core::RoutineStarter>("RoutineStarter");
  RegisterComponent<Core::Logger>("Logger");
  RegisterComponent<Core::CollisionEmitter>("CollisionEmitter");
  RegisterComponent<Core::Utilities::NoFogForCamera>("NoFogForCamera");
  RegisterComponent<CoreSlider>("CoreSlider");
}

}  // namespace Orvane
