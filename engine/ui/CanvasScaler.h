#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

enum class CanvasScaleMode : int32_t {
  // Canvas units are m_ScaleFactor target pixels.
  ConstantPixelSize = 0,
  // Canvas units follow the target's size against m_ReferenceResolution.
  ScaleWithScreenSize = 1,
};

// Sizes the screen canvas on its object: against the reference resolution the scale follows
// the target's width (match 0), its height (match 1), or a blend between them taken in
// logarithms (0.5 weighs a doubled width as much as a halved height), as the common toolkits
// do. Interface numbers are then reference pixels whatever the window.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode m_UiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float m_ScaleFactor = 1.0f;
  Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
  float m_MatchWidthOrHeight = 0.0f;

  static void Describe(Schema<CanvasScaler>& s);
  void OnValidate(LoadIssues& issues) override;

  // Target pixels per canvas unit for a target of `pixels`.
  float ScaleFor(const Vector2& pixels) const;
};

}  // namespace Orvane::Engine
