#include "game/ui/RegisterUITypes.h"

#include "engine/assets/RegisterComponent.h"
#include "game/ui/InteractableHealthIndicator.h"

namespace Orvane {

void RegisterUITypes() { Engine::RegisterComponent<UI::InteractableHealthIndicator>("InteractableHealthIndicator"); }

}  // namespace Orvane
