/*
 * Ties the three concrete effector classes to the names that asset files use for them, so a
 * renamed string no longer matches those files; their shared base is not among them.
 */
#include "game/track/effectors/RegisterEffectorTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/effectors/FlyEffector.h"
#include "game/track/effectors/JumpEffector.h"
#include "game/track/effectors/SpeedEffector.h"

namespace Orvane {

void RegisterEffectorTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<SpeedEffector>("SpeedEffector");
  RegisterComponent<JumpEffector>("JumpEffector");
  RegisterComponent<FlyEffector>("FlyEffector");
}

}  // namespace Orvane
