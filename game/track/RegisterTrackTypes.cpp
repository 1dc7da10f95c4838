#include "game/track/RegisterTrackTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/track/FlyEffector.h"
#include "game/track/JumpEffector.h"
#include "game/track/Obstacle.h"
#include "game/track/SpeedEffector.h"

namespace Orvane {

void RegisterTrackTypes() {
  using Engine::RegisterComponent;
  using namespace RunnerGenerator;
  RegisterComponent<SpeedEffector>("SpeedEffector");
  RegisterComponent<JumpEffector>("JumpEffector");
  RegisterComponent<FlyEffector>("FlyEffector");
  RegisterComponent<Obstacle>("Obstacle");
}

}  // namespace Orvane
