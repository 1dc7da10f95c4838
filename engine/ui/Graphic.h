#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Orvane::Engine {

class Canvas;
class RectTransform;

// One quad of a graphic, in its object's rectangle space (origin at the pivot): corners in
// order around it (bottom-left first for rectangles), their texture coordinates, and a colour
// that multiplies the graphic's.
struct UiQuad {
  Vector2 m_Position[4];
  Vector2 m_Uv[4];
  Color m_Color = Color::White();
};

// How a graphic's quads are drawn: the overlay texture they sample (0: flat colour), whether
// their coordinates are atlas pixels of the interface font (divided by the atlas size when
// drawn, as the atlas may grow), and the outline of distance-field text.
struct UiQuadStyle {
  uint32_t m_Texture = 0;
  bool m_FontAtlasPixels = false;
  Color m_OutlineColor = Color::Black();
  // Distance units (see Overlay::Vertex); 0 for none.
  float m_Outline = 0.0f;
};

// Base of everything an interface draws: a colour, a tint that cross-fades (what selectables
// and scripts change without touching m_Color), whether it catches pointers, and the quads it
// builds from its rectangle. Quads are built again only when the rectangle or the graphic's
// own inputs changed (InputsChanged, or MarkDirty after a change made from code).
class Graphic : public Component {
 public:
  Color m_Color = Color::White();
  // Catches pointers (and so keeps them from steering) within its rectangle.
  bool m_RaycastTarget = true;

  static void Describe(Schema<Graphic>& s);
  // Gives the object a RectTransform if it has none.
  void OnCreate() override;

  // Fades the tint to `target` (alpha included only with `useAlpha`) over `duration` seconds of
  // unscaled (`ignoreTimeScale`) or scaled time; 0 changes it at once.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint now, fade included.
  Color Tint() const;
  // m_Color times the tint.
  Color DrawColor() const;

  // The quads for the current rectangle (brought up to date first), built again when
  // something changed.
  const std::vector<UiQuad>& Quads();
  // The same for a rectangle the canvas walk has just brought up to date.
  const std::vector<UiQuad>& QuadsAfterLayout();
  const UiQuadStyle& Style() const { return m_Style; }
  // Quads are built again on the next use.
  void MarkDirty() { m_Dirty = true; }
  // The size it would like in a layout (a sprite's pixels, a text's extent); 0 for none.
  virtual Vector2 PreferredSize() { return Vector2(0.0f); }

  RectTransform* GetRectTransform() const;
  // The nearest canvas above (or on) the object, or null.
  Canvas* GetCanvas() const;

 protected:
  // Appends the quads for `rect` and sets the style.
  virtual void BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) = 0;
  // Whether an input of the subclass changed since the last build (it takes the new values).
  virtual bool InputsChanged() { return false; }
  // Room for `count` quads, so builds up to that many allocate nothing.
  void ReserveQuads(size_t count) { m_Quads.reserve(count); }

 private:
  const std::vector<UiQuad>& Build(const Rect& rect, uint32_t version);

  std::vector<UiQuad> m_Quads;
  UiQuadStyle m_Style;
  bool m_Dirty = true;
  uint32_t m_BuiltVersion = 0;
  // The tint's fade: from, to, start time and length on the chosen clock.
  Color m_TintFrom = Color::White(), m_TintTo = Color::White();
  double m_FadeStart = 0.0;
  float m_FadeDuration = 0.0f;
  bool m_FadeUnscaled = true;
};

}  // namespace Orvane::Engine
