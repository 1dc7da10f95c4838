#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/core/EventParams.h"
#include "game/ui/Tutorial.h"

namespace Orvane::UI {

// A hint switched through the event bus: "OnTutorialShow" / "OnTutorialHide" whose "id"
// parameter is a string equal to m_Id show / hide it (the tutorial manager raises them). It
// listens from enable to disable.
class TutorialObject : public Core::UI::Tutorial {
 public:
  static void Describe(Engine::Schema<TutorialObject>& s);
  void Setup() override;
  void OnDisable() override;

 private:
  bool IsMine(const Managers::EventParams* params) const;
  bool m_Listening = false;
};

}  // namespace Orvane::UI
