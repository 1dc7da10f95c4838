/*
 * Turns a quality level into the renderer's settings, its display name, or a level from a plain
 * number.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace Orvane::Engine {

RenderQuality RenderQuality::Of(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return {.m_RenderScale = 0.5f, .m_Msaa = 1, .m_TextureScale = 0.5f, .m_ParticleStride = 2};
    case QualityLevel::Medium:
      return {.m_RenderScale = 0.75f, .m_Msaa = 1, .m_TextureScale = 1.0f, .m_ParticleStride = 1};
    case QualityLevel::High:
      break;
  }
  // High has no values of its own: it is the struct's defaults, full scale with 4 samples and
  // every particle.
  return {};
}

std::string_view QualityName(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return "Low";
    case QualityLevel::Medium:
      return "Medium";
    case QualityLevel::High:
      break;
  }
  return "High";
}

QualityLevel QualityFromNumber(int32_t number) {
  // Out-of-range numbers take the nearest level: 7 gives High, -3 gives Low.
  return static_cast<QualityLevel>(
      std::clamp(number, static_cast<int32_t>(LOWEST_QUALITY), static_cast<int32_t>(HIGHEST_QUALITY)));
}

}  // namespace Orvane::Engine
