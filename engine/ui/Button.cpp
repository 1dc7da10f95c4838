/*
 * Routes pointer clicks and scripted presses through Press, so both meet the same enabled and
 * interactable test.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void Button::Describe(Schema<Button>& s) {
  s.Inherit<Selectable>();
  s.Field("m_OnClick", &Button::m_OnClick);
  s.Method("Press", &Button::Press);
}

void Button::OnValidate(LoadIssues& issues) {
  Selectable::OnValidate(issues);
  m_OnClick.Validate(issues, "m_OnClick");
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Scene-wired calls run before code listeners, which therefore see their effects.
  m_OnClick.Invoke();
  m_Clicked.Raise();
}

}  // namespace Orvane::Engine
