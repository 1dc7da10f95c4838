/*
 * Turns a string into textured quads: the font lays the glyphs out for a line height of one, and
 * the font size scales them to canvas units. InputsChanged compares the text and its style with
 * the last snapshot, and BuildQuads fits, anchors and emits the glyphs. PreferredSize and
 * BuildQuads share m_Glyphs as a scratch list, each clearing it before its own layout.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

namespace {
// The remainder is the anchor's column: 1, 4 and 7 all give 1, and so share one horizontal
// alignment.
TextAlignment Horizontal(TextAnchor anchor) { return static_cast<TextAlignment>(static_cast<int>(anchor) % 3); }
}  // namespace

UiText::UiText() {
  m_RaycastTarget = false;
  m_Glyphs.reserve(RESERVED_GLYPHS);
  ReserveQuads(RESERVED_GLYPHS);
  m_BuiltText.reserve(RESERVED_GLYPHS);
}

void UiText::Describe(Schema<UiText>& s) {
  s.Inherit<Graphic>();
  s.Field("m_Text", &UiText::m_Text);
  s.Field("m_FontSize", &UiText::m_FontSize).Min(0);
  s.Field("m_Alignment", &UiText::m_Alignment);
  s.Field("m_OutlineWidth", &UiText::m_OutlineWidth).Range(0, 0.1, 0.005);
  s.Field("m_OutlineColor", &UiText::m_OutlineColor);
  s.Field("m_BestFit", &UiText::m_BestFit);
  s.Field("m_MinFontSize", &UiText::m_MinFontSize).Min(0);
}

void UiText::OnValidate(LoadIssues& issues) {
  // An anchor outside the range would break the column arithmetic in Horizontal: -1 % 3 is -1,
  // which is no column.
  if (!IsValidAnchor(m_Alignment)) {
    issues.Error("m_Alignment", "must be 0 to 8 (upper left to lower right)");
    m_Alignment = TextAnchor::MiddleCenter;
  }
  m_OutlineWidth = std::clamp(m_OutlineWidth, 0.0f, 0.1f);
}

namespace {
constexpr size_t RESERVED_CHARACTERS = 32;
}  // namespace

void UiText::OnCreate() {
  Graphic::OnCreate();
  const size_t characters = std::max(RESERVED_CHARACTERS, m_Text.size());
  ReserveQuads(characters);
  m_Glyphs.reserve(characters);
  m_Text.reserve(characters);
  m_BuiltText.reserve(characters);
}

// The registry holds a plain pointer, so OnDisable must take it out again before this text goes
// away.
void UiText::OnEnable() { UiRegistry::Of(*this).m_Texts.push_back(this); }
void UiText::OnDisable() { std::erase(UiRegistry::Of(*this).m_Texts, this); }

void UiText::SetNumber(int64_t value, std::string_view prefix, std::string_view suffix) {
  // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion always fits
  // and its error code needs no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // The old text is overwritten before the suffix is appended, so the suffix must not be a view
  // into m_Text.
  m_Text.assign(prefix);
  m_Text.append(digits, end);
  m_Text.append(suffix);
}

Vector2 UiText::PreferredSize() {
  Font* font = UiRegistry::Of(*this).TextFont();
  if (!font || m_Text.empty()) return Vector2(0.0f);
  m_Glyphs.clear();
  const Vector2 block = font->Layout(m_Text, Horizontal(m_Alignment), m_Glyphs);
  MarkDirty();
  // Best fit plays no part here: a block of 3 by 2 at font size 40 measures 120 by 80, whatever
  // the rectangle.
  return block * m_FontSize;
}

bool UiText::InputsChanged() {
  const Inputs now{m_FontSize, m_MinFontSize, m_OutlineWidth, m_Alignment, m_BestFit, m_OutlineColor};
  if (now == m_Built && m_Text == m_BuiltText) return false;
  // Taking the snapshot here means a change is reported once; a second call without a new change
  // returns false.
  m_Built = now;
  m_BuiltText.assign(m_Text);
  return true;
}

void UiText::BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) {
  // Set before the early return, so RenderedFontSize gives m_FontSize when nothing is laid out.
  m_RenderedSize = m_FontSize;
  Font* font = UiRegistry::Of(*this).TextFont();
  if (!font || m_Text.empty()) return;
  m_Glyphs.clear();
  const Vector2 block = font->Layout(m_Text, Horizontal(m_Alignment), m_Glyphs);
  float size = m_FontSize;
  // The block must have an extent, as it is the divisor. With size 40, a 10 by 1 block in a 200 by
  // 50 rectangle gives min(40, 20, 50) = 20. A width of 80 would give 8, which a minimum of 10
  // raises to 10, and the text then overflows.
  if (m_BestFit && block.x > 0.0f && block.y > 0.0f)
    size = std::max(m_MinFontSize, std::min({size, rect.Width() / block.x, rect.Height() / block.y}));
  m_RenderedSize = size;

  style.m_FontAtlasPixels = true;
  style.m_OutlineColor = m_OutlineColor;
  // The atlas holds 128 / SDF_SPREAD levels of distance per pixel at the base size.
  style.m_Outline =
      std::min(0.45f, m_OutlineWidth * font->LineHeight() * (128.0f / static_cast<float>(Font::SDF_SPREAD)) / 255.0f);

  // Font::Layout centres the block on the anchor vertically and aligns it on it horizontally.
  const Vector2 f = AnchorFraction(m_Alignment);
  const float half = block.y * size * 0.5f;
  // Y grows upward and the anchor is the block's centre, so top and bottom alignment step in by
  // half its height. With a half of 20 in a rectangle from 0 to 100, the centre is at 80 for the
  // top, 20 for the bottom and 50 between.
  const float y = f.y >= 1.0f ? rect.m_Max.y - half : f.y <= 0.0f ? rect.m_Min.y + half : rect.Center().y;
  const Vector2 anchor(rect.m_Min.x + rect.Width() * f.x, y);
  out.reserve(m_Glyphs.size());
  for (const Font::Quad& g : m_Glyphs) {
    UiQuad q;
    const Vector2 min = anchor + g.min * size, max = anchor + g.max * size;
    // Corners go round the rectangle from the minimum, and each UV must keep the same index as its
    // position.
    q.m_Position[0] = min, q.m_Uv[0] = g.uvMin;
    q.m_Position[1] = {max.x, min.y}, q.m_Uv[1] = {g.uvMax.x, g.uvMin.y};
    q.m_Position[2] = max, q.m_Uv[2] = g.uvMax;
    q.m_Position[3] = {min.x, max.y}, q.m_Uv[3] = {g.uvMin.x, g.uvMax.y};
    out.push_back(q);
  }
}

}  // namespace Orvane::Engine
