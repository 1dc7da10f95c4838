/*
 * Turns a text's age in seconds into its rise, scale and opacity, each taken from the same
 * fraction of life gone, and registers the style's fields with the schema.
 */
#include "engine/render/FloatingTextStyle.h"

#include <algorithm>

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void FloatingTextStyle::Describe(Schema<FloatingTextStyle>& s) {
  s.Field("m_FontSize", &FloatingTextStyle::m_FontSize).Range(0.01, 100, 0.05);
  s.Field("m_Color", &FloatingTextStyle::m_Color);
  s.Field("m_Bold", &FloatingTextStyle::m_Bold);
  s.Field("m_OutlineWidth", &FloatingTextStyle::m_OutlineWidth).Range(0, 0.1, 0.005);
  s.Field("m_OutlineColor", &FloatingTextStyle::m_OutlineColor);
  s.Field("m_Lifetime", &FloatingTextStyle::m_Lifetime).Range(0.05, 60, 0.05);
  s.Field("m_RiseDistance", &FloatingTextStyle::m_RiseDistance).Range(-100, 100, 0.1);
  s.Field("m_ScaleCurve", &FloatingTextStyle::m_ScaleCurve);
  s.Field("m_FadeStart", &FloatingTextStyle::m_FadeStart).Range(0, 1, 0.05);
}

namespace {
float LifeFraction(const FloatingTextStyle& style, float age) {
  // A lifetime of zero or less counts as already over, which also avoids dividing by zero.
  return style.m_Lifetime > 0.0f ? std::clamp(age / style.m_Lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float FloatingTextStyle::Rise(float age) const {
  const float t = LifeFraction(*this, age);
  // Fast at first, settling at the top.
  return m_RiseDistance * (1.0f - (1.0f - t) * (1.0f - t));
}

float FloatingTextStyle::Scale(float age) const {
  return m_ScaleCurve.Length() == 0 ? 1.0f : m_ScaleCurve.Evaluate(LifeFraction(*this, age));
}

float FloatingTextStyle::Opacity(float age) const {
  const float t = LifeFraction(*this, age);
  // The first test also keeps the divisor below from being zero. With m_FadeStart 0.6, t = 0.8
  // gives 1 - 0.2 / 0.4 = 0.5.
  if (m_FadeStart >= 1.0f || t <= m_FadeStart) return 1.0f;
  return std::clamp(1.0f - (t - m_FadeStart) / (1.0f - m_FadeStart), 0.0f, 1.0f);
}

}  // namespace Orvane::Engine
