/*
 * Keeps no record of visible hints: each call only raises an event carrying the identifier under
 * "id" for listeners.
 */
#include "game/flow/TutorialManager.h"

#include "game/core/EventManager.h"

namespace Orvane::Managers {

void TutorialManager::ShowTutorial(const std::string& id) {
  EventManager::TriggerEvent("OnTutorialShow", EventParams{{"id", id}});
}

void TutorialManager::HideTutorial(const std::string& id) {
  EventManager::TriggerEvent("OnTutorialHide", EventParams{{"id", id}});
}

}  // namespace Orvane::Managers
