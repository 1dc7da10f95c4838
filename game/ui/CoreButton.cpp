/*
 * Tints a whole button by its selection state. The toolkit's transition runs first, then
 * DoStateTransition picks one colour of the colour block and ApplyColor gives it to the graphics
 * found at that moment.
 */
#include "game/ui/CoreButton.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Graphic.h"

namespace Orvane::Core::UI {

using Engine::SelectionState;

void CoreButton::Describe(Engine::Schema<CoreButton>& s) {
  s.Inherit<Engine::Button>();
  s.Field("m_ClickFeedback", &CoreButton::m_ClickFeedback);
  s.Field("m_Inline", &CoreButton::m_Inline);
  s.Field("m_Outline", &CoreButton::m_Outline);
  s.Field("m_Shadow", &CoreButton::m_Shadow);
  s.Field("m_Type", &CoreButton::m_Type);
  s.Field("m_OutlineColor", &CoreButton::m_OutlineColor);
  s.Field("m_InlineColor", &CoreButton::m_InlineColor);
  s.Field("m_ShadowColor", &CoreButton::m_ShadowColor);
  s.Field("m_ShadowDistance", &CoreButton::m_ShadowDistance);
}

void CoreButton::OnCreate() {
  Engine::Button::OnCreate();
  // This search only measures: six graphics found reserve room for ten, and clear() empties the
  // list but keeps that room for ApplyColor.
  GetSceneObject().FindAllInChildren<Engine::Graphic>(m_Graphics, true);
  m_Graphics.reserve(m_Graphics.size() + 4);
  m_Graphics.clear();
}

void CoreButton::OnPointerUp(const Engine::PointerEvent& e) {
  Engine::Button::OnPointerUp(e);
  // Feedback plays on the release, after the toolkit has handled it, and is optional.
  if (Engine::FeedbackPlayer* feedback = m_ClickFeedback.Get()) feedback->PlayFeedbacks();
}

void CoreButton::DoStateTransition(SelectionState state, bool instant) {
  Engine::Button::DoStateTransition(state, instant);
  switch (state) {
    case SelectionState::Normal:
      NormalState();
      break;
    case SelectionState::Highlighted:
      HighLightState();
      break;
    case SelectionState::Pressed:
      PressState();
      break;
    case SelectionState::Selected:
      SelectState();
      break;
    case SelectionState::Disabled:
      DisableState();
      break;
    // A state not listed here is shown as normal, so the button never keeps the tint of the state
    // before.
    default:
      NormalState();
      break;
  }
}

void CoreButton::NormalState() { ApplyColor(m_Colors.m_NormalColor); }
void CoreButton::HighLightState() { ApplyColor(m_Colors.m_HighlightedColor); }
void CoreButton::PressState() { ApplyColor(m_Colors.m_PressedColor); }
void CoreButton::SelectState() { ApplyColor(m_Colors.m_SelectedColor); }
void CoreButton::DisableState() { ApplyColor(m_Colors.m_DisabledColor); }

void CoreButton::ApplyColor(const Engine::Color& color) {
  // Hidden ones too: a mark shown later (a setting's "off") would keep a stale tint, half
  // transparent from the start-up's disabled state.
  m_Graphics.clear();
  // Searched afresh on each change, so children added or removed since the last one are accounted
  // for and no old pointer is used. The zero duration sets the tint without a fade, whatever
  // `instant` says.
  GetSceneObject().FindAllInChildren<Engine::Graphic>(m_Graphics, true);
  for (Engine::Graphic* graphic : m_Graphics) graphic->CrossFadeColor(color, 0.0f, true, true);
}

}  // namespace Orvane::Core::UI
