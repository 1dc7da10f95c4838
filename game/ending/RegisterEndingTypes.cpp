#include "game/ending/RegisterEndingTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/ending/FinishController.h"

namespace Orvane {

void RegisterEndingTypes() {
  using Engine::RegisterComponent;
  RegisterComponent<FinishController>("FinishController");
}

}  // namespace Orvane
