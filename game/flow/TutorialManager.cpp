#include "game/flow/TutorialManager.h"

#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"

namespace Orvane::Managers {

void TutorialManager::ShowTutorial(const std::string& id) {
  EventManager::TriggerEvent(Events::OnTutorialShow, EventParams{{EventKeys::Id, id}});
}

void TutorialManager::HideTutorial(const std::string& id) {
  EventManager::TriggerEvent(Events::OnTutorialHide, EventParams{{EventKeys::Id, id}});
}

}  // namespace Orvane::Managers
