#pragma once

#include "engine/core/FillTarget.h"

#include <cstdint>
#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/ui/Graphic.h"

namespace Orvane::Engine {

struct Sprite;

enum class ImageType : int32_t {
  // The sprite stretched over the rectangle (or fitted, m_PreserveAspect).
  Simple = 0,
  // Nine pieces: corners kept at their size, edges stretched along, the centre both ways.
  Sliced = 1,
  // Part of the sprite, by m_FillAmount, as m_FillMethod cuts it.
  Filled = 2,
};

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A sprite of the interface atlas (or a flat colour without one) over the object's rectangle,
// tinted by its colour. Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise (m_FillClockwise) or not. A sprite
// the atlas does not have is one error naming the object and draws white.
class Image : public Graphic, public FillTarget {
 public:
  // Name in the sprite list; empty for a flat colour.
  std::string m_Sprite;
  ImageType m_Type = ImageType::Simple;
  FillMethod m_FillMethod = FillMethod::Horizontal;
  int32_t m_FillOrigin = 0;
  float m_FillAmount = 1.0f;
  bool m_FillClockwise = true;
  // Sliced: the centre piece is drawn.
  bool m_FillCenter = true;
  // Simple: the sprite keeps its proportions, centred in the rectangle.
  bool m_PreserveAspect = false;
  // Sliced: borders are drawn at their pixel size divided by this.
  float m_PixelsPerUnitMultiplier = 1.0f;

  static void Describe(Schema<Image>& s);
  void OnValidate(LoadIssues& issues) override;

  // The sprite's pixel size (0 without a sprite).
  Vector2 PreferredSize() override;
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  // Null without a sprite (or with one the atlas does not have).
  const Sprite* GetSprite();
  // The fill amount, for progress bars (0 to 1).
  float FillAmount() const override { return m_FillAmount; }
  void SetFillAmount(float amount) override;

 protected:
  void BuildQuads(const Rect& rect, std::vector<UiQuad>& out, UiQuadStyle& style) override;
  bool InputsChanged() override;

 private:
  struct Inputs {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    int32_t origin = 0;
    float amount = 1.0f, pixelsPerUnit = 1.0f;
    bool clockwise = true, center = true, preserveAspect = false;
    uint32_t atlasGeneration = 0;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs CurrentInputs() const;

  Inputs m_Built;
  std::string m_BuiltSprite;
  std::string m_Warned;
};

}  // namespace Orvane::Engine
