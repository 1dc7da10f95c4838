/*
 * Registers the per-state tints of a selectable with their multiplier and fade time, and picks the
 * tint for a given state.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void ColorBlock::Describe(Schema<ColorBlock>& s) {
  s.Field("m_NormalColor", &ColorBlock::m_NormalColor);
  s.Field("m_HighlightedColor", &ColorBlock::m_HighlightedColor);
  s.Field("m_PressedColor", &ColorBlock::m_PressedColor);
  s.Field("m_SelectedColor", &ColorBlock::m_SelectedColor);
  s.Field("m_DisabledColor", &ColorBlock::m_DisabledColor);
  s.Field("m_ColorMultiplier", &ColorBlock::m_ColorMultiplier).Range(1, 5, 0.1);
  s.Field("m_FadeDuration", &ColorBlock::m_FadeDuration).Min(0);
}

const Color& ColorBlock::For(SelectionState state) const {
  // Normal leaves the switch to share the final return with values outside the enum. The result
  // refers to a field of this block, so it must not outlive it.
  switch (state) {
    case SelectionState::Highlighted:
      return m_HighlightedColor;
    case SelectionState::Pressed:
      return m_PressedColor;
    case SelectionState::Selected:
      return m_SelectedColor;
    case SelectionState::Disabled:
      return m_DisabledColor;
    case SelectionState::Normal:
      break;
  }
  return m_NormalColor;
}

}  // namespace Orvane::Engine
