/*
 * Works out how many target pixels one canvas unit covers, either as a fixed factor or by
 * comparing the target's size with a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

void CanvasScaler::Describe(Schema<CanvasScaler>& s) {
  s.Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode);
  s.Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor).Min(0);
  s.Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution);
  s.Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight).Range(0, 1, 0.05);
}

void CanvasScaler::OnValidate(LoadIssues& issues) {
  if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f) {
    issues.Error("m_ReferenceResolution", "needs a positive width and height");
    m_ReferenceResolution = {1080.0f, 1920.0f};
  }
  m_MatchWidthOrHeight = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFor(const Vector2& pixels) const {
  if (m_UiScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ScaleFactor;
  // Both sizes are held to at least 1, which keeps the division and the logarithm finite even if
  // the fields were changed after OnValidate.
  const Vector2 reference = glm::max(m_ReferenceResolution, Vector2(1.0f));
  const float logWidth = std::log2(std::max(1.0f, pixels.x) / reference.x);
  const float logHeight = std::log2(std::max(1.0f, pixels.y) / reference.y);
  const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
  // With reference 1080x1920, target 2160x1920 and match 0.5, the logs are 1 and 0, the blend is
  // 0.5 and the scale about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Orvane::Engine
