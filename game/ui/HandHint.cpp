/*
 * Swings the object's rectangle sideways on a sine around its rest position.
 */
#include "game/ui/HandHint.h"

#include <cmath>
#include <numbers>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::UI {

void HandHint::Describe(Engine::Schema<HandHint>& s) {
  s.Field("m_Amplitude", &HandHint::m_Amplitude);
  s.Field("m_Period", &HandHint::m_Period).Min(0.05);
}

void HandHint::OnEnable() {
  auto* rect = GetSceneObject().Get<Engine::RectTransform>();
  if (!rect) return;
  // Taken once only: a later enable may find the hand mid-swing, and its centre would drift.
  if (!m_HasRest) m_Rest = rect->m_AnchoredPosition;
  m_HasRest = true;
  m_Time = 0.0f;
}

void HandHint::OnFrame() {
  auto* rect = GetSceneObject().Get<Engine::RectTransform>();
  if (!rect || !m_HasRest) return;
  m_Time += Engine::Time::UnscaledDeltaTime();
  // With a 1.6 s period, 0.4 s is a quarter turn: full amplitude right. The schema's minimum keeps
  // the divisor above zero.
  const float phase = 2.0f * std::numbers::pi_v<float> * m_Time / m_Period;
  rect->m_AnchoredPosition = {m_Rest.x + m_Amplitude * std::sin(phase), m_Rest.y};
}

}  // namespace Orvane::UI
