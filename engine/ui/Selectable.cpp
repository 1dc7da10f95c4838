/*
 * Turns pointer events, selection and interactability into one visual state for a control. The
 * pointer handlers only keep two counters, m_Presses and m_Inside; ComputeState derives the state
 * from them, and UpdateState starts a transition when the result differs from m_State.
 * OnAfterFrame repeats that comparison every frame, then advances the scale ease. The selected
 * control is held in the UiRegistry, shared between controls, so selecting one also refreshes the
 * one before it.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

void Selectable::Describe(Schema<Selectable>& s) {
  s.Field("m_Interactable", &Selectable::m_Interactable);
  s.Field("m_Transition", &Selectable::m_Transition);
  s.Field("m_TargetGraphic", &Selectable::m_TargetGraphic);
  s.Field("m_Colors", &Selectable::m_Colors);
  s.Field("m_PressedScale", &Selectable::m_PressedScale).Range(0.5, 1.5, 0.01);
  s.Field("m_SelectOnClick", &Selectable::m_SelectOnClick);
  s.Method("Select", &Selectable::Select);
  s.Method("Deselect", &Selectable::Deselect);
}

void Selectable::OnValidate(LoadIssues& issues) {
  if (m_Transition < SelectableTransition::None || m_Transition > SelectableTransition::ColorTint) {
    issues.Error("m_Transition", "must be 0 (none) or 1 (colour tint)");
    m_Transition = SelectableTransition::ColorTint;
  }
  if (m_PressedScale <= 0.0f) {
    issues.Error("m_PressedScale", "must be positive");
    m_PressedScale = 1.0f;
  }
  // A negative duration becomes 0, which makes ScaleTo set the scale without easing.
  m_Colors.m_FadeDuration = std::max(0.0f, m_Colors.m_FadeDuration);
}

void Selectable::OnCreate() {
  if (!Get<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

void Selectable::OnEnable() {
  m_Presses = m_Inside = 0;
  m_State = ComputeState();
  // Called directly because UpdateState returns early when the state is unchanged, and the look
  // has to be applied here even then.
  DoStateTransition(m_State, true);
}

void Selectable::OnDisable() {
  m_Presses = m_Inside = 0;
  if (IsSelected()) UiRegistry::Of(*this).m_Selected.Reset();
  // Set outright, not computed: a control that is not interactable would compute Disabled here.
  m_State = SelectionState::Normal;
  DoStateTransition(m_State, true);
}

void Selectable::OnAfterFrame() {
  // Catches what no event reports: a canvas group above that changed, or a direct write to the
  // public m_Interactable.
  if (ComputeState() != m_State) UpdateState(false);
  if (m_Scaling) StepScale();
}

bool Selectable::IsInteractable() const {
  if (!m_Interactable) return false;
  // Skips the walk up the hierarchy when the registry counts no canvas groups; this runs at least
  // once a frame for each control.
  if (UiRegistry::Of(*this).m_CanvasGroups == 0) return true;
  // Starts at the control's own object, so a group beside it counts as well as those above. A
  // single blocking group is enough.
  for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->IsActiveAndEnabled() && !group->m_Interactable)
        return false;
  return true;
}

void Selectable::SetInteractable(bool interactable) {
  m_Interactable = interactable;
  UpdateState(false);
}

bool Selectable::IsSelected() const { return UiRegistry::Of(*this).m_Selected.Get() == this; }

void Selectable::Select() {
  UiRegistry& registry = UiRegistry::Of(*this);
  Selectable* previous = registry.m_Selected.Get();
  registry.m_Selected = Ref<Selectable>(this);
  // The registry must already hold the new selection here, since IsSelected compares against it;
  // earlier, the previous control would still compute Selected.
  if (previous && previous != this) previous->UpdateState(false);
  UpdateState(false);
}

void Selectable::Deselect() {
  UiRegistry& registry = UiRegistry::Of(*this);
  // Clears the registry only when this control holds it, so another control's selection survives.
  if (registry.m_Selected.Get() == this) registry.m_Selected.Reset();
  UpdateState(false);
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = m_TargetGraphic.Get()) return g;
  return Get<Graphic>();
}

SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Counters rather than flags allow several fingers: with two pressing and one slid off, m_Inside
  // is still 1 and the state stays Pressed.
  if (m_Presses > 0) return m_Inside > 0 ? SelectionState::Pressed : SelectionState::Highlighted;
  if (IsSelected()) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
  const SelectionState state = ComputeState();
  if (state == m_State) return;
  m_State = state;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (m_Transition == SelectableTransition::ColorTint)
    if (Graphic* g = TargetGraphic())
      g->CrossFadeColor(m_Colors.For(state) * m_Colors.m_ColorMultiplier, instant ? 0.0f : m_Colors.m_FadeDuration,
                        true);
  // Outside the tint's condition, so the pressed scale works with the None transition too.
  ScaleTo(state == SelectionState::Pressed ? m_PressedScale : 1.0f, instant);
}

void Selectable::ScaleTo(float target, bool instant) {
  // Normal, Highlighted and Selected all ask for 1, so moving between them must not restart an
  // ease already running to that target.
  if (target == m_ScaleTo && (m_Scaling || m_Scale == target)) return;
  // Leaving rest: what the object's scale is now is its scale at rest.
  if (m_Scale == 1.0f && !m_Scaling) m_BaseScale = GetTransform().LocalScale();
  // Starts from the scale reached so far, so a release halfway through the press turns back
  // without a jump.
  m_ScaleFrom = m_Scale;
  m_ScaleTo = target;
  m_ScaleStart = Time::RealTimeD();
  m_ScaleDuration = m_Colors.m_FadeDuration;
  m_Scaling = !instant && m_ScaleDuration > 0.0f;
  if (!m_Scaling) {
    m_Scale = target;
    GetTransform().SetLocalScale(m_BaseScale * m_Scale);
  }
}

void Selectable::StepScale() {
  const float t = std::clamp(static_cast<float>((Time::RealTimeD() - m_ScaleStart) / m_ScaleDuration), 0.0f, 1.0f);
  // Quadratic ease-out, fast first: at t = 0.5 it gives 0.75, so going from 1 to 0.92 the scale is
  // already 0.94.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  // The end takes m_ScaleTo exactly, without rounding error, because ScaleTo recognises rest by
  // comparing m_Scale with 1.
  m_Scale = t >= 1.0f ? m_ScaleTo : m_ScaleFrom + (m_ScaleTo - m_ScaleFrom) * eased;
  m_Scaling = t < 1.0f;
  GetTransform().SetLocalScale(m_BaseScale * m_Scale);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  ++m_Presses;
  ++m_Inside;
  UpdateState(false);
}

void Selectable::OnPointerUp(const PointerEvent& e) {
  m_Presses = std::max(0, m_Presses - 1);
  // A finger that slid off was already taken from m_Inside by OnPointerExit, so only one lifted
  // inside is subtracted here.
  if (e.m_Inside) m_Inside = std::max(0, m_Inside - 1);
  if (e.m_Inside && m_SelectOnClick && IsInteractable()) Select();
  UpdateState(false);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  ++m_Inside;
  UpdateState(false);
}

void Selectable::OnPointerExit(const PointerEvent&) {
  m_Inside = std::max(0, m_Inside - 1);
  UpdateState(false);
}

}  // namespace Orvane::Engine
