#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/SceneCallList.h"
#include "engine/ui/Selectable.h"

namespace Orvane::Engine {

class RectTransform;

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between m_MinValue and m_MaxValue shown by a fill (whose anchors span the value's
// share of its parent along the direction) and a handle (anchored at the value's point). A
// finger pressing or dragging on it sets the value from where it is along the handle's parent
// rectangle (the fill's parent without a handle). A change calls the operations wired in
// m_OnValueChanged, then OnValueChanged()'s listeners; values set straight into m_Value from
// code show on the next frame without notifications.
class Slider : public Selectable {
 public:
  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
  SliderDirection m_Direction = SliderDirection::LeftToRight;
  float m_MinValue = 0.0f;
  float m_MaxValue = 1.0f;
  bool m_WholeNumbers = false;
  float m_Value = 0.0f;
  SceneCallList m_OnValueChanged;

  // Sliders do not shrink when pressed.
  Slider() { m_PressedScale = 1.0f; }
  static void Describe(Schema<Slider>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnAfterFrame() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0..1 between the ends.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  Signal<float>& OnValueChanged() { return m_Changed; }

 private:
  float Clean(float value) const;
  void Set(float value, bool notify);
  void DragTo(const Vector2& screen);
  void UpdateVisuals();

  Signal<float> m_Changed;
  float m_ShownValue = 0.0f;
  bool m_Shown = false;
};

}  // namespace Orvane::Engine
