#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

// Shows and hides the tutorial hints with a given identifier, through the event bus.
class TutorialManager : public Core::Utilities::SingletonComponent<TutorialManager> {
 public:
  void ShowTutorial(const std::string& id);
  void HideTutorial(const std::string& id);
  static void Describe(Engine::Schema<TutorialManager>&) {}
};

}  // namespace Orvane::Managers
