#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Signal.h"
#include "engine/ui/SceneCallList.h"
#include "engine/ui/Selectable.h"

namespace Orvane::Engine {

// A push button: a finger that pressed it and lifts over it clicks it, when it is
// interactable. A click calls the operations wired in m_OnClick, then OnClick()'s listeners.
class Button : public Selectable {
 public:
  SceneCallList m_OnClick;

  static void Describe(Schema<Button>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnPointerClick(const PointerEvent& e) override;

  // Clicks it from code (the bot, a key): nothing when it is not interactable.
  void Press();
  Signal<>& OnClick() { return m_Clicked; }

 private:
  Signal<> m_Clicked;
};

}  // namespace Orvane::Engine
