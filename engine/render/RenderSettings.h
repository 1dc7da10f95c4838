#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// The look of the world around the objects: ambient light, distance fog, height fog and the
// gradient sky. Current() is what the renderer reads every frame, so anything may change it at
// run time (a debug panel, a component that turns fog off for one camera in its pre-render
// notification and back on in its post-render one).
struct RenderSettings {
  // Light from the sky above and bounced from the ground below, blended by the surface's facing.
  Color m_AmbientColor{0.55f, 0.60f, 0.70f, 1.0f};
  Color m_AmbientGroundColor{0.35f, 0.33f, 0.30f, 1.0f};
  float m_AmbientIntensity = 1.0f;

  // Linear fog: none before m_FogStart, full m_FogColor from m_FogEnd (distances from the camera).
  bool m_Fog = false;
  Color m_FogColor{0.75f, 0.82f, 0.90f, 1.0f};
  float m_FogStart = 30.0f;
  float m_FogEnd = 120.0f;

  // Vertical fog: below m_HeightFogHeight the world sinks into m_HeightFogColor, thicker with
  // depth: amount = 1 - exp(-m_HeightFogDensity x depth below the height).
  bool m_HeightFog = false;
  Color m_HeightFogColor{0.70f, 0.78f, 0.90f, 1.0f};
  float m_HeightFogDensity = 0.3f;
  float m_HeightFogHeight = 0.0f;

  // Gradient sky by view direction: m_SkyBottomColor straight down, m_SkyTopColor straight up.
  Color m_SkyTopColor{0.25f, 0.50f, 0.90f, 1.0f};
  Color m_SkyBottomColor{0.85f, 0.90f, 1.00f, 1.0f};
  float m_SkyIntensity = 1.0f;
  // 0 grey, 1 as given, above 1 more vivid.
  float m_SkySaturation = 1.0f;

  static void Describe(Schema<RenderSettings>& s);

  // The settings in force in the current runtime: those of the Environment enabled last, else
  // the runtime's own copy of the built-in defaults.
  static RenderSettings& Current();
  // Sky colour seen along a direction, as the sky shader computes it (tests, fog matching).
  Color SkyColor(const Vector3& direction) const;
};

}  // namespace Orvane::Engine
