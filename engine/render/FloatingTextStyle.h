#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// How a floating text (FloatingTextSpawner) looks and moves: its font, colours and outline, how
// long it lives, how far it rises, its scale over its life and when it fades.
class FloatingTextStyle : public DataAsset {
 public:
  // Height of a line, in world units.
  float m_FontSize = 0.6f;
  Color m_Color = Color::White();
  bool m_Bold = true;
  // As a fraction of the line height (TextLabel::m_OutlineWidth).
  float m_OutlineWidth = 0.08f;
  Color m_OutlineColor{0.12f, 0.13f, 0.2f, 1.0f};
  // Seconds from its appearance to its end.
  float m_Lifetime = 1.0f;
  // World units it rises over its life, easing out.
  float m_RiseDistance = 1.0f;
  // Scale by the fraction of its life gone (0..1): a pop, then a slow shrink. Empty: 1 throughout.
  AnimationCurve m_ScaleCurve = AnimationCurve::Flat({{0.0f, 0.4f}, {0.12f, 1.25f}, {0.3f, 1.0f}, {1.0f, 0.85f}});
  // The fraction of its life after which it fades out (1: never fades).
  float m_FadeStart = 0.6f;

  static void Describe(Schema<FloatingTextStyle>& s);
  // The pose and look at `age` seconds: the rise, the scale and the opacity from 1 to 0.
  float Rise(float age) const;
  float Scale(float age) const;
  float Opacity(float age) const;
};

}  // namespace Orvane::Engine
