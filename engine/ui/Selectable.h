#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerEvent.h"

namespace Orvane::Engine {

class Graphic;

enum class SelectableTransition : int32_t {
  None = 0,
  // The target graphic's tint cross-fades to the state's colour.
  ColorTint = 1,
};

// Base of the interface's controls (buttons, toggles, sliders): one of five states and the
// look of each. The state is, in this order of precedence:
//   Disabled     not interactable (its own flag, or a canvas group above it that is not);
//   Pressed      a finger that pressed it is over it;
//   Highlighted  a finger that pressed it is held but has slid off it (lifting there is no
//                click; sliding back presses it again);
//   Selected     selected (Select(), or a click with m_SelectOnClick) until a press elsewhere;
//   Normal       otherwise.
// On each change DoStateTransition gives the target graphic (its own object's graphic when
// empty) the state's tint, fading over m_Colors.m_FadeDuration unscaled seconds, and eases the
// object's scale to m_PressedScale while pressed and back after.
class Selectable : public Component, public PointerHandler {
 public:
  bool m_Interactable = true;
  SelectableTransition m_Transition = SelectableTransition::ColorTint;
  Ref<Graphic> m_TargetGraphic;
  ColorBlock m_Colors;
  // Scale of the object while pressed; 1 for none.
  float m_PressedScale = 0.92f;
  bool m_SelectOnClick = false;

  static void Describe(Schema<Selectable>& s);
  void OnValidate(LoadIssues& issues) override;
  // Gives the object a RectTransform if it has none.
  void OnCreate() override;
  // The look of the current state at once.
  void OnEnable() override;
  // Forgets its presses and takes its normal look back at once (scale included).
  void OnDisable() override;
  // Follows changes of interactability and eases the pressed scale.
  void OnAfterFrame() override;

  // Its own flag and every enabled canvas group above it.
  bool IsInteractable() const;
  void SetInteractable(bool interactable);
  SelectionState CurrentState() const { return m_State; }
  bool IsPressed() const { return m_Presses > 0 && m_Inside > 0; }
  bool IsSelected() const;
  void Select();
  void Deselect();
  // m_TargetGraphic, else the first graphic on its object.
  Graphic* TargetGraphic() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  bool AcceptsPointer() const override { return IsInteractable(); }

 protected:
  // The look of `state`: the tint of m_Transition and the pressed scale; `instant` without fades.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Works the state out again and transitions when it changed.
  void UpdateState(bool instant);
  SelectionState ComputeState() const;

 private:
  void ScaleTo(float target, bool instant);
  void StepScale();

  int m_Presses = 0;
  int m_Inside = 0;
  SelectionState m_State = SelectionState::Normal;
  // The pressed scale's easing, on the unscaled clock; m_BaseScale is the scale at rest.
  float m_Scale = 1.0f, m_ScaleFrom = 1.0f, m_ScaleTo = 1.0f;
  double m_ScaleStart = 0.0;
  float m_ScaleDuration = 0.0f;
  bool m_Scaling = false;
  Vector3 m_BaseScale{1.0f};
};

}  // namespace Orvane::Engine
