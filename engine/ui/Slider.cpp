/*
 * Keeps a number within its bounds and converts it to and from a position along one axis. A press
 * or drag goes through DragTo, which turns the screen point into a fraction, then
 * SetNormalizedValue and Set, which cleans the value, moves the fill and handle anchors and
 * notifies. Writes straight to m_Value are found in OnAfterFrame by comparison with m_ShownValue,
 * the value last drawn.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

namespace {
// The result indexes vectors: 0 is x, 1 is y.
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::Describe(Schema<Slider>& s) {
  s.Inherit<Selectable>();
  s.Field("m_FillRect", &Slider::m_FillRect);
  s.Field("m_HandleRect", &Slider::m_HandleRect);
  s.Field("m_Direction", &Slider::m_Direction);
  s.Field("m_MinValue", &Slider::m_MinValue);
  s.Field("m_MaxValue", &Slider::m_MaxValue);
  s.Field("m_WholeNumbers", &Slider::m_WholeNumbers);
  s.Field("m_Value", &Slider::m_Value);
  s.Field("m_OnValueChanged", &Slider::m_OnValueChanged);
}

void Slider::OnValidate(LoadIssues& issues) {
  Selectable::OnValidate(issues);
  if (m_Direction < SliderDirection::LeftToRight || m_Direction > SliderDirection::TopToBottom) {
    issues.Error("m_Direction", "must be 0 (left to right), 1 (right to left), 2 (bottom to top) or 3 (top to bottom)");
    m_Direction = SliderDirection::LeftToRight;
  }
  // Reported but left as it is; Clean and NormalizedValue both cope with ends in the opposite
  // order.
  if (m_MaxValue < m_MinValue) issues.Error("m_MaxValue", "must not be below m_MinValue");
  m_Value = Clean(m_Value);
  m_OnValueChanged.Validate(issues, "m_OnValueChanged");
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The value or its bounds may have been changed from code since loading.
  m_Value = Clean(m_Value);
  UpdateVisuals();
}

void Slider::OnAfterFrame() {
  Selectable::OnAfterFrame();
  if (!m_Shown || m_Value != m_ShownValue) {
    // Cleans before drawing, so a direct write of 5 on a 0 to 1 slider shows, and stays, as 1.
    m_Value = Clean(m_Value);
    UpdateVisuals();
  }
}

float Slider::Clean(float value) const {
  // std::clamp needs its bounds in order, so they are sorted first.
  const float low = std::min(m_MinValue, m_MaxValue), high = std::max(m_MinValue, m_MaxValue);
  value = std::clamp(value, low, high);
  return m_WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero and read as 0. Opposite ends work: from 10 to 0, a value of
  // 2.5 gives -7.5 / -10 = 0.75.
  return m_MaxValue == m_MinValue ? 0.0f : std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }
void Slider::SetNormalizedValue(float t) {
  // From 10 to 20, t = 0.25 gives 12.5, which Clean rounds to 13 with m_WholeNumbers.
  SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
  value = Clean(value);
  if (value == m_Value && m_Shown) return;
  m_Value = value;
  // Value and visuals are up to date before any handler runs, and m_ShownValue then matches, so
  // OnAfterFrame does not draw again.
  UpdateVisuals();
  if (!notify) return;
  m_OnValueChanged.Invoke();
  m_Changed.Raise(m_Value);
}

void Slider::UpdateVisuals() {
  m_ShownValue = m_Value;
  m_Shown = true;
  const int axis = AxisOf(m_Direction);
  const bool reversed = IsReversed(m_Direction);
  const float t = NormalizedValue();
  if (RectTransform* fill = m_FillRect.Get()) {
    // At t = 0.25 the fill spans 0 to 0.25 with the handle at 0.25; reversed, it spans 0.75 to 1
    // with the handle at 0.75. The other axis is left alone.
    fill->m_AnchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->m_AnchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = m_HandleRect.Get())
    handle->m_AnchorMin[axis] = handle->m_AnchorMax[axis] = reversed ? 1.0f - t : t;
}

void Slider::DragTo(const Vector2& screen) {
  RectTransform* moved = m_HandleRect.Get() ? m_HandleRect.Get() : m_FillRect.Get();
  // Anchors are fractions of the parent, so the finger is measured against the parent's rectangle,
  // not that of the moved piece.
  RectTransform* area = moved ? moved->ParentRect() : nullptr;
  if (!area) return;
  const int axis = AxisOf(m_Direction);
  const Rect& rect = area->GetRect();
  const Vector2 local = PointerRouter::ScreenToLocal(*area, screen);
  const float length = rect.Size()[axis];
  if (length <= 0.0f) return;
  // With the rectangle starting at -100 and 200 long, a local 50 gives 150 / 200 = 0.75, or 0.25
  // when reversed. A finger dragged past an end holds that end.
  float t = std::clamp((local[axis] - rect.m_Min[axis]) / length, 0.0f, 1.0f);
  if (IsReversed(m_Direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The press is counted first, then the value jumps to the finger without waiting for a drag.
  Selectable::OnPointerDown(e);
  DragTo(e.m_Position);
}

void Slider::OnDrag(const PointerEvent& e) { DragTo(e.m_Position); }

}  // namespace Orvane::Engine
