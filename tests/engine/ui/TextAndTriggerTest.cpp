#include <gtest/gtest.h>

#include "engine/ui/Collider2D.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

using TextTest = UiFixture;

Rect Extent(const std::vector<UiQuad>& quads) {
  Rect box{Vector2(1e30f), Vector2(-1e30f)};
  for (const UiQuad& q : quads)
    for (const Vector2& p : q.m_Position) box.m_Min = glm::min(box.m_Min, p), box.m_Max = glm::max(box.m_Max, p);
  return box;
}

TEST_F(TextTest, BestFitShrinksTheTextIntoItsRectangle) {
  RectTransform* rt = Child(*MakeCanvas(), "Counter", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto* text = rt->GetSceneObject().AddComponent<UiText>();
  text->SetNumber(1234567890, "$");
  text->m_FontSize = 100;
  text->m_BestFit = true;
  text->m_MinFontSize = 20;
  struct Case {
    Vector2 size;
    bool shrinks;
  };
  for (const Case c :
       {Case{{300, 100}, true}, Case{{2000, 100}, false}, Case{{2000, 40}, true}, Case{{30, 100}, true}}) {
    rt->m_SizeDelta = c.size;
    const Rect extent = Extent(text->Quads());
    const float size = text->RenderedFontSize();
    EXPECT_EQ(size < 100.0f, c.shrinks) << c.size.x << " x " << c.size.y;
    EXPECT_GE(size, 20.0f);
    // Fits unless the minimum size stops it; glyph quads carry the distance field's margin
    // (Font::SDF_SPREAD atlas pixels a side) beyond the ink.
    const float margin = 2.0f * Font::SDF_SPREAD / Font::BASE_SIZE * size;
    if (size > 20.0f) EXPECT_LE(extent.Width(), c.size.x + margin) << c.size.x << " x " << c.size.y;
  }
  // Without best fit the size is the size asked for.
  text->m_BestFit = false;
  text->Quads();
  EXPECT_EQ(text->RenderedFontSize(), 100.0f);
  EXPECT_GT(Extent(text->Quads()).Width(), 300.0f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
  RectTransform* rt = Child(*MakeCanvas(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
  auto* text = rt->GetSceneObject().AddComponent<UiText>();
  text->AssignText("LEVEL 3");
  text->m_FontSize = 90;
  struct Case {
    TextAnchor anchor;
    Vector2 at;  // where the text's box is pinned, as fractions of the rectangle
  };
  for (const Case c : {Case{TextAnchor::UpperLeft, {0, 1}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                       Case{TextAnchor::LowerRight, {1, 0}}}) {
    text->m_Alignment = c.anchor;
    const Rect e = Extent(text->Quads());
    const Vector2 pinned(c.at.x == 0   ? e.m_Min.x
                         : c.at.x == 1 ? e.m_Max.x
                                       : e.Center().x,
                         c.at.y == 0   ? e.m_Min.y
                         : c.at.y == 1 ? e.m_Max.y
                                       : e.Center().y);
    const Vector2 expected = Vector2(-400, -200) + Vector2(800, 400) * c.at;
    // Glyph boxes sit a little inside the line (bearing, ascent), a tenth of the size at most.
    EXPECT_NEAR(pinned.x, expected.x, 9.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(pinned.y, expected.y, 18.0f) << static_cast<int>(c.anchor);
  }
  EXPECT_NEAR(text->PreferredSize().y, 90.0f, 1e-3f);
}

using TriggerTest = UiFixture;

struct EnterLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    log->push_back(GetSceneObject().Name() + " < " + other.GetSceneObject().Name());
  }
};

TEST_F(TriggerTest, ARectangleEnteringAnotherToldOnceToBoth) {
  Canvas* canvas = MakeCanvas();
  std::vector<std::string> log;
  RectTransform* needle = Child(*canvas, "Needle", {0.5f, 0.5f}, {0.5f, 0.5f}, {-500, 0}, {20, 60});
  needle->GetSceneObject().AddComponent<Collider2D>()->m_IsTrigger = true;
  needle->GetSceneObject().AddComponent<EnterLog>()->log = &log;
  for (int i = 0; i < 3; ++i) {
    RectTransform* zone =
        Child(*canvas, "Zone" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f + 200.0f * i, 0}, {180, 80});
    zone->GetSceneObject().AddComponent<Collider2D>();
    zone->GetSceneObject().AddComponent<EnterLog>()->log = &log;
  }
  Frames(1);
  EXPECT_TRUE(log.empty());
  // The needle sweeps right through the zones (moved by its transform, as a routine would).
  for (float x = -500; x <= 500; x += 25) {
    needle->GetTransform().SetPosition({540 + x, 960, 0});
    Frames(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Needle < Zone0", "Zone0 < Needle", "Needle < Zone1", "Zone1 < Needle",
                                           "Needle < Zone2", "Zone2 < Needle"}));
  // Staying inside says nothing more; coming back in does.
  log.clear();
  needle->GetTransform().SetPosition({740, 960, 0});
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Needle < Zone2", "Zone2 < Needle"}));
}

}  // namespace
