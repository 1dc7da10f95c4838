/*
 * Drives the fill image in two ways: SetValue writes it and cancels a run, while SetValueLerp
 * records a run for OnFrame to carry out. The image itself holds the current value, so without one
 * Value is 0.
 */
#include "game/ui/CoreSlider.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Orvane {

void CoreSlider::Describe(Engine::Schema<CoreSlider>& s) {
  s.Field("m_Gradient", &CoreSlider::m_Gradient);
  s.Field("m_Fill", &CoreSlider::m_Fill);
}

void CoreSlider::SetValue(float _amount) {
  m_Lerping = false;
  if (Engine::Image* fill = m_Fill.Get()) fill->m_FillAmount = _amount;
}

void CoreSlider::SetValueLerp(float _amount, float _duration) {
  m_Target = _amount;
  m_Duration = _duration;
  m_Time = 0.0f;
  m_Lerping = true;
  // A run of no length sets the target at once.
  if (_duration <= 0.0f) SetValue(_amount);
}

float CoreSlider::Value() const {
  const Engine::Image* fill = m_Fill.Get();
  return fill ? fill->m_FillAmount : 0.0f;
}

void CoreSlider::OnFrame() {
  if (!m_Lerping) return;
  Engine::Image* fill = m_Fill.Get();
  if (!fill) {
    m_Lerping = false;
    return;
  }
  if (m_Time < m_Duration) {
    // A 1 s run from 0 to 1 with 0.25 s frames gives 0, 0.25, 0.625, 0.906, then 1. The duration
    // is above zero here, as the time starts at 0 and is still below it.
    fill->m_FillAmount += (m_Target - fill->m_FillAmount) * std::clamp(m_Time / m_Duration, 0.0f, 1.0f);
    m_Time += Engine::Time::DeltaTime();
    return;
  }
  fill->m_FillAmount = m_Target;
  m_Lerping = false;
}

}  // namespace Orvane
