/*
 * Turns a sprite, or a flat colour when there is none, into textured quads for one rectangle.
 * BuildQuads looks the sprite up by name through GetSprite, sets the texture, then emits a single
 * box, up to nine slices or the filled part. The helpers at the top work in fractions of the
 * rectangle, so the same numbers give positions and texture coordinates. InputsChanged compares
 * the public fields with a snapshot taken when it last reported a change, which is how direct
 * writes to them are noticed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

namespace {
// One quad from fractions of the rectangle (and the same fractions of the sprite).
void AddQuad(std::vector<UiQuad>& out, const Rect& rect, const Vector2& uvMin, const Vector2& uvMax,
             const Vector2 (&f)[4]) {
  UiQuad q;
  for (int c = 0; c < 4; ++c) {
    q.m_Position[c] = rect.PointAt(f[c]);
    q.m_Uv[c] = uvMin + (uvMax - uvMin) * f[c];
  }
  out.push_back(q);
}

void AddBox(std::vector<UiQuad>& out, const Rect& rect, const Vector2& uvMin, const Vector2& uvMax, Vector2 f0,
            Vector2 f1) {
  const Vector2 f[4] = {f0, {f1.x, f0.y}, f1, {f0.x, f1.y}};
  AddQuad(out, rect, uvMin, uvMax, f);
}

// A quarter turn with y pointing up: clockwise takes down (0, -1) to left (-1, 0).
Vector2 Turn(const Vector2& d, bool clockwise) { return clockwise ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x); }

// The swept part of the rectangle, a quarter at a time around its centre, in the rectangle's
// fractions: each quarter is the triangle or quad from the centre to its edges up to the angle.
void AddRadial(std::vector<UiQuad>& out, const Rect& rect, const Vector2& uvMin, const Vector2& uvMax, float amount,
               int origin, bool clockwise) {
  static const Vector2 ORIGINS[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // The clamp keeps the index inside the table, since OnValidate does not check m_FillOrigin.
  Vector2 d1 = ORIGINS[std::clamp(origin, 0, 3)];
  const Vector2 c(0.5f);
  for (int quarter = 0; quarter < 4; ++quarter, d1 = Turn(d1, clockwise)) {
    // How much of this quarter is swept: an amount of 0.3 gives 1.2 quarters, so the first is
    // full, the second has a share of 0.2 (18 degrees) and the third ends the loop.
    const float share = std::clamp(amount * 4.0f - static_cast<float>(quarter), 0.0f, 1.0f);
    if (share <= 0.0f) break;
    const Vector2 d2 = Turn(d1, clockwise);
    const float angle = share * 0.5f * Math::PI;
    const Vector2 e1 = c + d1 * 0.5f;
    // Angles are measured in fractions, so 45 degrees meets the corner whatever the rectangle's
    // shape. Up to there a triangle is enough, and its last point is doubled to make four.
    if (angle <= 0.25f * Math::PI) {
      const Vector2 p = c + (d1 + d2 * std::tan(angle)) * 0.5f;
      const Vector2 f[4] = {c, e1, p, p};
      AddQuad(out, rect, uvMin, uvMax, f);
    } else {
      // Past the corner the end point slides along the next edge. Taking the tangent of the
      // remaining angle keeps it between 0 and 1, where tan(angle) would grow without bound near
      // 90 degrees.
      const Vector2 p = c + (d1 * std::tan(0.5f * Math::PI - angle) + d2) * 0.5f;
      const Vector2 f[4] = {c, e1, c + (d1 + d2) * 0.5f, p};
      AddQuad(out, rect, uvMin, uvMax, f);
    }
  }
}
}  // namespace

void Image::Describe(Schema<Image>& s) {
  s.Inherit<Graphic>();
  s.Field("m_Sprite", &Image::m_Sprite);
  s.Field("m_Type", &Image::m_Type);
  s.Field("m_FillMethod", &Image::m_FillMethod);
  s.Field("m_FillOrigin", &Image::m_FillOrigin).Range(0, 3, 1);
  s.Field("m_FillAmount", &Image::m_FillAmount).Range(0, 1, 0.01);
  s.Field("m_FillClockwise", &Image::m_FillClockwise);
  s.Field("m_FillCenter", &Image::m_FillCenter);
  s.Field("m_PreserveAspect", &Image::m_PreserveAspect);
  s.Field("m_PixelsPerUnitMultiplier", &Image::m_PixelsPerUnitMultiplier).Min(0.01);
  s.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::OnValidate(LoadIssues& issues) {
  // A value outside the enum would match no case in BuildQuads and draw nothing.
  if (m_Type < ImageType::Simple || m_Type > ImageType::Filled) {
    issues.Error("m_Type", "must be 0 (simple), 1 (sliced) or 2 (filled)");
    m_Type = ImageType::Simple;
  }
  if (m_FillMethod < FillMethod::Horizontal || m_FillMethod > FillMethod::Radial360) {
    issues.Error("m_FillMethod", "must be 0 (horizontal), 1 (vertical) or 2 (radial 360)");
    m_FillMethod = FillMethod::Horizontal;
  }
  m_FillAmount = std::clamp(m_FillAmount, 0.0f, 1.0f);
}

const Sprite* Image::GetSprite() {
  if (m_Sprite.empty()) return nullptr;
  const Sprite* sprite = UiRegistry::Of(*this).Sprites().Find(m_Sprite);
  // m_Warned holds the last missing name reported, so repeated lookups log it once; a different
  // missing name is logged again.
  if (!sprite && m_Warned != m_Sprite) {
    m_Warned = m_Sprite;
    Log::Error("Image on \"" + GetSceneObject().Path() + "\": no sprite \"" + m_Sprite + "\" in " +
               (UiRegistry::Of(*this).Sprites().Folder() / SpriteAtlas::LIST_FILE).string() + "; it draws white");
  }
  return sprite;
}

Vector2 Image::PreferredSize() {
  const Sprite* sprite = GetSprite();
  return sprite ? sprite->m_Size : Vector2(0.0f);
}

void Image::SetNativeSize() {
  if (const Sprite* sprite = GetSprite())
    if (auto* rt = GetRectTransform()) rt->SetSize(sprite->m_Size);
}

Image::Inputs Image::CurrentInputs() const {
  // The values are matched to the members of Inputs by position. Neighbours of the same type, such
  // as the three flags, would swap silently if either order changed.
  Inputs in{m_Type,
            m_FillMethod,
            m_FillOrigin,
            m_FillAmount,
            m_PixelsPerUnitMultiplier,
            m_FillClockwise,
            m_FillCenter,
            m_PreserveAspect,
            0};
  // The generation stays 0 without a sprite name, so a change of the atlas does not rebuild flat
  // colours.
  if (!m_Sprite.empty()) in.atlasGeneration = UiRegistry::Of(*this).Sprites().Generation();
  return in;
}

bool Image::InputsChanged() {
  const Inputs now = CurrentInputs();
  // A true result also stores the new state, so the next call returns false: the caller has to
  // rebuild on the first one.
  if (now == m_Built && m_Sprite == m_BuiltSprite) return false;
  m_Built = now;
  m_BuiltSprite.assign(m_Sprite);
  return true;
}

void Image::BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) {
  SpriteAtlas& atlas = UiRegistry::Of(*this).Sprites();
  const Sprite* sprite = GetSprite();
  style.m_Texture = sprite ? atlas.Texture() : 0;
  const Vector2 uvMin = sprite ? sprite->m_UvMin : Vector2(0.0f);
  const Vector2 uvMax = sprite ? sprite->m_UvMax : Vector2(1.0f);
  // The texture is already set here, so the style is valid even when no quad follows. The sliced
  // case divides by the width and height and relies on this exit.
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;

  switch (m_Type) {
    case ImageType::Simple: {
      Rect r = rect;
      if (m_PreserveAspect && sprite && sprite->m_Size.x > 0.0f && sprite->m_Size.y > 0.0f) {
        // The smaller ratio fits both ways: a 100 by 50 sprite in a 200 by 200 rectangle gets
        // min(2, 4) = 2 and is drawn 200 by 100.
        const float scale = std::min(rect.Width() / sprite->m_Size.x, rect.Height() / sprite->m_Size.y);
        const Vector2 half = sprite->m_Size * scale * 0.5f;
        r = {rect.Center() - half, rect.Center() + half};
      }
      AddBox(out, r, uvMin, uvMax, Vector2(0.0f), Vector2(1.0f));
      return;
    }
    case ImageType::Sliced: {
      // Border components run left, bottom, right, top.
      const Vector4 border = sprite ? sprite->m_Border / std::max(0.01f, m_PixelsPerUnitMultiplier) : Vector4(0.0f);
      if (!sprite || border == Vector4(0.0f)) {
        AddBox(out, rect, uvMin, uvMax, Vector2(0.0f), Vector2(1.0f));
        return;
      }
      // Borders wider than the rectangle shrink together, keeping their proportions.
      const float sx = std::min(1.0f, rect.Width() / std::max(1e-4f, border.x + border.z));
      // The small floor avoids dividing by zero on an axis without borders; the scale then stays
      // 1.
      const float sy = std::min(1.0f, rect.Height() / std::max(1e-4f, border.y + border.w));
      // Borders of 40 and 80 in a width of 60 give sx = 0.5, so both inner cuts land at about a
      // third and the middle column vanishes.
      const float xs[4] = {0.0f, border.x * sx / rect.Width(), 1.0f - border.z * sx / rect.Width(), 1.0f};
      const float ys[4] = {0.0f, border.y * sy / rect.Height(), 1.0f - border.w * sy / rect.Height(), 1.0f};
      // Texture cuts use the unscaled border, because they mark places in the sprite and do not
      // move when the drawn border shrinks.
      const Vector4 uvBorder = sprite->m_Border / Vector4(sprite->m_Size, sprite->m_Size);
      const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
      const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.w, 1.0f};
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          if (row == 1 && col == 1 && !m_FillCenter) continue;
          // Drops pieces without area, such as the column of a zero border or a collapsed middle.
          if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
          UiQuad q;
          const int cx[4] = {col, col + 1, col + 1, col}, cy[4] = {row, row, row + 1, row + 1};
          for (int c = 0; c < 4; ++c) {
            q.m_Position[c] = rect.PointAt({xs[cx[c]], ys[cy[c]]});
            q.m_Uv[c] = uvMin + (uvMax - uvMin) * Vector2(us[cx[c]], vs[cy[c]]);
          }
          out.push_back(q);
        }
      return;
    }
    case ImageType::Filled: {
      // Clamped again because m_FillAmount is public and can be written without SetFillAmount.
      const float amount = std::clamp(m_FillAmount, 0.0f, 1.0f);
      if (amount <= 0.0f) return;
      switch (m_FillMethod) {
        case FillMethod::Horizontal:
          // Filling from the far side moves the start: 0.25 covers 0.75 to 1 and samples that same
          // part of the sprite.
          if (m_FillOrigin == 1)
            AddBox(out, rect, uvMin, uvMax, {1.0f - amount, 0.0f}, Vector2(1.0f));
          else
            AddBox(out, rect, uvMin, uvMax, Vector2(0.0f), {amount, 1.0f});
          return;
        case FillMethod::Vertical:
          if (m_FillOrigin == 1)
            AddBox(out, rect, uvMin, uvMax, {0.0f, 1.0f - amount}, Vector2(1.0f));
          else
            AddBox(out, rect, uvMin, uvMax, Vector2(0.0f), {1.0f, amount});
          return;
        case FillMethod::Radial360:
          if (amount >= 1.0f)
            AddBox(out, rect, uvMin, uvMax, Vector2(0.0f), Vector2(1.0f));
          else
            AddRadial(out, rect, uvMin, uvMax, amount, m_FillOrigin, m_FillClockwise);
          return;
      }
    }
  }
}

void Image::SetFillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace Orvane::Engine
