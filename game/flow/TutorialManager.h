#pragma once

#include <string>
#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "game/core/EventParams.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

// Shows and hides the tutorial hints with a given identifier, through the event bus. A trigger
// allocates nothing once its parameters have room for the id (ids of up to 15 characters always
// have), so hints may come and go in play.
class TutorialManager : public Core::Utilities::SingletonComponent<TutorialManager> {
 public:
  TutorialManager();
  void ShowTutorial(const std::string& id);
  void HideTutorial(const std::string& id);
  static void Describe(Engine::Schema<TutorialManager>&) {}

 private:
  void Trigger(std::string_view event, const std::string& id);
  EventParams m_Params;
};

}  // namespace Orvane::Managers
