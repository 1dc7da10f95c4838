#include "game/physics/RegisterPhysicsTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/physics/ObjectPooler.h"
#include "game/physics/Pooler.h"

namespace Orvane {

void RegisterPhysicsTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<Managers::Pooler>("Pooler");
  RegisterComponent<Plugins::Pool::ObjectPooler>("ObjectPooler");
}

}  // namespace Orvane
