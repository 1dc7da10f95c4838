#include "game/ending/RegisterEndingTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/ending/FinishController.h"
#include "game/ending/ProgressWatch.h"

namespace Orvane {

void RegisterEndingTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<FinishController>("FinishController");
  RegisterComponent<Ending::ProgressWatch>("ProgressWatch");
}

}  // namespace Orvane
