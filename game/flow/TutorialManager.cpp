#include "game/flow/TutorialManager.h"

#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"

namespace Orvane::Managers {

TutorialManager::TutorialManager() : m_Params{{std::string(EventKeys::Id), std::string()}} {}

void TutorialManager::ShowTutorial(const std::string& id) { Trigger(Events::OnTutorialShow, id); }

void TutorialManager::HideTutorial(const std::string& id) { Trigger(Events::OnTutorialHide, id); }

void TutorialManager::Trigger(std::string_view event, const std::string& id) {
  // The listeners see a string "id", as ever; only its text is written into the kept one.
  EventValue& value = m_Params.find(std::string_view(EventKeys::Id))->second;
  if (auto* text = std::get_if<std::string>(&value))
    text->assign(id);
  else
    value = id;
  EventManager::TriggerEvent(event, m_Params);
}

}  // namespace Orvane::Managers
