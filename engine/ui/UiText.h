#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/TextTarget.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Orvane::Engine {

// Interface text in DejaVu Sans Bold from the signed-distance atlas: crisp at any size, with an
// optional dark outline for numbers that must read over anything. Lines break at '\n' only.
// With m_BestFit the size shrinks (down to m_MinFontSize) until the text fits its rectangle.
//
// Setting a text allocates nothing once its string has room: SetNumber writes digits into
// the kept string, so a counter that changes every frame stays allocation-free (its glyph
// lists have room for RESERVED_GLYPHS characters from the start; longer texts grow them once).
class UiText : public Graphic, public TextTarget {
 public:
  std::string m_Text;
  // Height of one line, canvas units.
  float m_FontSize = 40.0f;
  TextAnchor m_Alignment = TextAnchor::MiddleCenter;
  // Outline thickness as a fraction of the line height (0.05 is a firm rim, 0.09 the most the
  // atlas holds); 0 for none.
  float m_OutlineWidth = 0.0f;
  Color m_OutlineColor{0.12f, 0.12f, 0.2f, 1.0f};
  bool m_BestFit = false;
  float m_MinFontSize = 10.0f;
  static constexpr size_t RESERVED_GLYPHS = 32;

  // Text catches no pointers unless asked.
  UiText();
  static void Describe(Schema<UiText>& s);
  void OnValidate(LoadIssues& issues) override;
  // Makes room for a text of RESERVED_CHARACTERS (or its own, when longer), so the numbers and
  // labels set in play lay out without allocating.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& Text() const override { return m_Text; }
  void SetText(std::string text) override { m_Text = std::move(text); }
  // Copies into the kept string.
  void AssignText(std::string_view text) { m_Text.assign(text); }
  // `prefix`, the value in plain decimals, `suffix` ("+5", "x2", "$120").
  void SetNumber(int64_t value, std::string_view prefix = {}, std::string_view suffix = {});

  // The line height drawn last (after best fit), canvas units.
  float RenderedFontSize() const { return m_RenderedSize; }
  // The text's extent at m_FontSize.
  Vector2 PreferredSize() override;

 protected:
  void BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) override;
  bool InputsChanged() override;

 private:
  struct Inputs {
    float size = 0.0f, minSize = 0.0f, outline = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;
    Color outlineColor;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs m_Built;
  std::string m_BuiltText;
  std::vector<Font::Quad> m_Glyphs;
  float m_RenderedSize = 0.0f;
};

}  // namespace Orvane::Engine
