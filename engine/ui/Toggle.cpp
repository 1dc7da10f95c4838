/*
 * Holds an on/off value whose changes all pass through Set, which asks the group for leave, stores
 * the value, lets the group turn others off, fades the mark and then notifies. Membership of the
 * group lasts from OnEnable to OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/Schema.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Orvane::Engine {

void Toggle::Describe(Schema<Toggle>& s) {
  s.Inherit<Selectable>();
  s.Field("m_IsOn", &Toggle::m_IsOn);
  s.Field("m_Group", &Toggle::m_Group);
  s.Field("m_Graphic", &Toggle::m_Graphic);
  s.Field("m_OnValueChanged", &Toggle::m_OnValueChanged);
  s.Method("Flip", &Toggle::Flip);
}

void Toggle::OnValidate(LoadIssues& issues) {
  Selectable::OnValidate(issues);
  m_OnValueChanged.Validate(issues, "m_OnValueChanged");
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = m_Group.Get()) {
    group->Register(*this);
    // Silent, so among several toggles loaded as on, the last one enabled wins without handlers
    // running.
    if (m_IsOn) group->NotifyToggleOn(*this, false);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  // The group keeps plain pointers, so a disabled toggle must leave its list.
  if (ToggleGroup* group = m_Group.Get()) group->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(const PointerEvent&) { Flip(); }

void Toggle::Flip() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == m_IsOn) return;
  // While disabled, a toggle changes freely, without the group's rule.
  ToggleGroup* group = IsActiveAndEnabled() ? m_Group.Get() : nullptr;
  if (!on && group && !group->CanTurnOff(*this)) return;
  m_IsOn = on;
  // m_IsOn is already set, and the others go off, with their notifications, before this toggle
  // sends its own.
  if (on && group) group->NotifyToggleOn(*this, notify);
  ShowGraphic(false);
  if (!notify) return;
  m_OnValueChanged.Invoke();
  m_Changed.Raise(m_IsOn);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* mark = m_Graphic.Get()) mark->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

}  // namespace Orvane::Engine
