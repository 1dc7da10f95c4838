/*
 * Binds the world's look to its field names for files, finds the settings in force, and computes
 * the gradient sky on the CPU. Current() returns a reference, so a change made through it lands in
 * the active Environment or in the runtime's defaults, whichever was chosen at that moment.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/Schema.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

void RenderSettings::Describe(Schema<RenderSettings>& s) {
  s.Field("m_AmbientColor", &RenderSettings::m_AmbientColor);
  s.Field("m_AmbientGroundColor", &RenderSettings::m_AmbientGroundColor);
  s.Field("m_AmbientIntensity", &RenderSettings::m_AmbientIntensity).Range(0, 8, 0.05);
  s.Field("m_Fog", &RenderSettings::m_Fog);
  s.Field("m_FogColor", &RenderSettings::m_FogColor);
  s.Field("m_FogStart", &RenderSettings::m_FogStart).Range(0, 5000, 1);
  s.Field("m_FogEnd", &RenderSettings::m_FogEnd).Range(0, 5000, 1);
  s.Field("m_HeightFog", &RenderSettings::m_HeightFog);
  s.Field("m_HeightFogColor", &RenderSettings::m_HeightFogColor);
  s.Field("m_HeightFogDensity", &RenderSettings::m_HeightFogDensity).Range(0, 10, 0.01);
  s.Field("m_HeightFogHeight", &RenderSettings::m_HeightFogHeight).Range(-1000, 1000, 0.1);
  s.Field("m_SkyTopColor", &RenderSettings::m_SkyTopColor);
  s.Field("m_SkyBottomColor", &RenderSettings::m_SkyBottomColor);
  s.Field("m_SkyIntensity", &RenderSettings::m_SkyIntensity).Range(0, 8, 0.05);
  s.Field("m_SkySaturation", &RenderSettings::m_SkySaturation).Range(0, 4, 0.05);
}

RenderSettings& RenderSettings::Current() {
  if (Environment* environment = Environment::Active()) return *environment;
  return RenderRegistry::Current().m_DefaultSettings;
}

Color RenderSettings::SkyColor(const Vector3& direction) const {
  // Maps the direction's height from -1..1 to 0..1, so the horizon mixes both colours equally. The
  // direction must have a length, since normalizing divides by it.
  const float t = Math::Clamp01(glm::normalize(direction).y * 0.5f + 0.5f);
  const Color c = Color::Lerp(m_SkyBottomColor, m_SkyTopColor, t);
  const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  // Saturation scales the distance from the grey of equal brightness, then intensity scales the
  // result. With luma 0.5, a channel of 0.6 at saturation 2 becomes 0.7.
  auto channel = [&](float v) { return Math::Clamp01((luma + (v - luma) * m_SkySaturation) * m_SkyIntensity); };
  return {channel(c.r), channel(c.g), channel(c.b), 1.0f};
}

}  // namespace Orvane::Engine
