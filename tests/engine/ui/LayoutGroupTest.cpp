#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

// Groups at the bottom-left of a 1080 x 1920 canvas on a screen of that size: canvas units are
// pixels and a child's screen box is its place in the group.
class LayoutGroupTest : public UiFixture {
 protected:
  // Anchors and pivot at (0, 0) put the group's bottom-left corner at the screen's origin, so
  // expected positions need no offset.
  RectTransform* Group(Vector2 size) { return Child(*MakeCanvas(), "Group", {0, 0}, {0, 0}, {0, 0}, size, {0, 0}); }
  std::vector<RectTransform*> Children(RectTransform& group, std::initializer_list<Vector2> sizes) {
    std::vector<RectTransform*> out;
    for (Vector2 size : sizes)
      out.push_back(Child(group, "Item" + std::to_string(out.size()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
    return out;
  }
  static void Expect(RectTransform& rt, float x, float y, float w, float h) {
    const Rect box = ScreenBox(rt);
    const std::string name = rt.GetSceneObject().Name();
    EXPECT_NEAR(box.m_Min.x, x, 0.01f) << name;
    EXPECT_NEAR(box.m_Min.y, y, 0.01f) << name;
    EXPECT_NEAR(box.Width(), w, 0.01f) << name;
    EXPECT_NEAR(box.Height(), h, 0.01f) << name;
  }
};

TEST_F(LayoutGroupTest, ARowThatControlsAndExpandsSharesTheWidth) {
  RectTransform* group = Group({600, 100});
  auto* row = group->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  row->m_Padding = {10, 10, 10, 10};
  row->m_Spacing = 20;
  row->m_ChildControlWidth = row->m_ChildControlHeight = true;
  const auto items = Children(*group, {{50, 50}, {50, 50}, {50, 50}});
  Frames(1);
  // Padding takes 20 and the two gaps 40, which leaves 540, or 180 for each child. Starts are 180
  // + 20 = 200 apart, and the height is 100 - 20 = 80.
  for (int i = 0; i < 3; ++i) Expect(*items[i], 10.0f + 200.0f * i, 10, 180, 80);
}

// Nobody watching, canvases are not laid out each frame: a point asked of a grouped child (where
// the bot aims a tap) is still where the group puts it, not where the child's own anchors say.
TEST_F(LayoutGroupTest, UnwatchedAPointOnAGroupedChildIsWhereTheGroupPutsIt) {
  m_Runtime->SetPictureWatched(false);
  RectTransform* group = Group({600, 100});
  auto* row = group->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  row->m_Padding = {10, 10, 10, 10};
  row->m_Spacing = 20;
  row->m_ChildControlWidth = row->m_ChildControlHeight = true;
  const auto items = Children(*group, {{50, 50}, {50, 50}, {50, 50}});
  Frames(2);
  for (int i = 0; i < 3; ++i) {
    const Vector2 centre = PointerRouter::LocalToScreen(*items[i]);
    EXPECT_NEAR(centre.x, 100.0f + 200.0f * i, 0.01f) << i;
    EXPECT_NEAR(centre.y, 50.0f, 0.01f) << i;
  }
  m_Runtime->SetPictureWatched(true);
}

TEST_F(LayoutGroupTest, ARowThatLeavesSizesAloneGathersTowardItsAlignment) {
  RectTransform* group = Group({600, 100});
  auto* row = group->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  row->m_Padding = {10, 10, 0, 0};
  row->m_Spacing = 20;
  row->m_ChildForceExpandWidth = row->m_ChildForceExpandHeight = false;
  row->m_ChildAlignment = TextAnchor::LowerRight;
  const auto items = Children(*group, {{100, 40}, {50, 60}, {80, 20}});
  Frames(1);
  // 270 wide in 580: pushed to the right edge, each on the bottom.
  Expect(*items[0], 320, 0, 100, 40);
  // Each start adds the previous width and the gap: 320 + 100 + 20 = 440, then 440 + 50 + 20 =
  // 510. The last child ends at 590, where the right padding begins.
  Expect(*items[1], 440, 0, 50, 60);
  Expect(*items[2], 510, 0, 80, 20);
}

TEST_F(LayoutGroupTest, AColumnGivesTheRestToTheFlexibleChild) {
  RectTransform* group = Group({200, 500});
  auto* column = group->GetSceneObject().AddComponent<VerticalLayoutGroup>();
  column->m_Spacing = 10;
  column->m_ChildControlWidth = column->m_ChildControlHeight = true;
  // With expansion off along the column, the spare height goes by flexible height alone.
  column->m_ChildForceExpandHeight = false;
  const auto items = Children(*group, {{0, 0}, {0, 0}, {0, 0}});
  items[0]->GetSceneObject().AddComponent<LayoutElement>()->m_PreferredHeight = 100;
  items[1]->GetSceneObject().AddComponent<LayoutElement>()->m_FlexibleHeight = 1;
  items[2]->GetSceneObject().AddComponent<LayoutElement>()->m_PreferredHeight = 60;
  Frames(1);
  // From the top: 100, then 500 - 160 - 20 for the flexible one, then 60.
  Expect(*items[0], 0, 400, 200, 100);
  // Counting down from 400, the gap of 10 and the height of 320 put its bottom at 70.
  Expect(*items[1], 0, 70, 200, 320);
  Expect(*items[2], 0, 0, 200, 60);
}

TEST_F(LayoutGroupTest, ARowTooShortShrinksEveryChildTowardItsMinimum) {
  RectTransform* group = Group({300, 50});
  auto* row = group->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  row->m_ChildControlWidth = true;
  row->m_ChildForceExpandWidth = false;
  const auto items = Children(*group, {{0, 50}, {0, 50}, {0, 50}});
  for (RectTransform* item : items) {
    auto* e = item->GetSceneObject().AddComponent<LayoutElement>();
    // The row is 300 wide, 150 above the summed minimums, while the preferred widths ask for 450
    // above them. Each child therefore gets 150 / 450, a third, of its own range: 50 + 150 / 3 =
    // 100.
    e->m_MinWidth = 50;
    e->m_PreferredWidth = 200;
  }
  Frames(1);
  // 150 of minimums, 600 preferred, 300 to share: a sixth of the way from each minimum.
  for (int i = 0; i < 3; ++i) Expect(*items[i], 100.0f * i, 0, 100, 50);
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfAsManyCellsAsFit) {
  RectTransform* group = Group({450, 400});
  auto* grid = group->GetSceneObject().AddComponent<GridLayoutGroup>();
  grid->m_CellSize = {100, 80};
  grid->m_Spacing = {10, 20};
  grid->m_ChildAlignment = TextAnchor::UpperCenter;
  const auto items = Children(*group, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  Frames(1);
  // Four columns (430 wide, 10 in from each side), two rows from the top.
  Expect(*items[0], 10, 320, 100, 80);
  // Columns are 100 + 10 apart, so the fourth starts at 10 + 3 * 110 = 340.
  Expect(*items[3], 340, 320, 100, 80);
  // The short second row keeps the left edge of the full block instead of being centred by itself.
  Expect(*items[4], 10, 220, 100, 80);
  // A fixed count of columns.
  grid->m_Constraint = GridConstraint::FixedColumnCount;
  grid->m_ConstraintCount = 2;
  Frames(1);
  // Two columns are 210 wide and start at (450 - 210) / 2 = 120. Item5 is in the second column of
  // the third row: x = 120 + 110 = 230, y = 400 - 3 * 80 - 2 * 20 = 120.
  Expect(*items[5], 230, 120, 100, 80);
}

}  // namespace
