#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// The look of a selectable in each of its states.
enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// The tint a selectable gives its target graphic in each state (times m_ColorMultiplier), and
// how long the cross-fade between them takes (unscaled seconds).
struct ColorBlock {
  Color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color m_SelectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float m_ColorMultiplier = 1.0f;
  float m_FadeDuration = 0.1f;

  static void Describe(Schema<ColorBlock>& s);
  // The colour of `state` (the normal one for a value out of range), before the multiplier.
  const Color& For(SelectionState state) const;
};

}  // namespace Orvane::Engine
