#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRouter.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

// A 1080 x 1920 screen, canvases at scale 1: canvas units are pixels, the centre is (540, 960).
// A steering listener records what the fingers the interface did not claim moved.
class PointerRoutingTest : public UiFixture {
 protected:
  PointerRoutingTest() {
    Touch::OnGesture().Add([this](const std::vector<Finger*>& fingers) {
      for (const Finger* f : fingers)
        if (!f->m_StartedOverUi) m_Steered += f->ScreenDelta().x;
    });
  }
  Button* MakeButton(Canvas& canvas, const std::string& name, Vector2 position, Vector2 size = {200, 100}) {
    RectTransform* rt = Child(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    rt->GetSceneObject().AddComponent<Image>();
    auto* button = rt->GetSceneObject().AddComponent<Button>();
    button->OnClick().Add([this, name] { m_Clicks.push_back(name); });
    return button;
  }
  void Tap(Vector2 screen) {
    InputQueue::FingerDown(0, screen);
    Frames(1);
    InputQueue::FingerUp(0, screen);
    Frames(1);
  }
  // Down at `from`, `steps` even moves to `to` (one a frame), up there.
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    InputQueue::FingerDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      InputQueue::FingerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    InputQueue::FingerUp(0, to);
    Frames(1);
  }
  std::vector<std::string> TakeClicks() { return std::exchange(m_Clicks, {}); }

  std::vector<std::string> m_Clicks;
  float m_Steered = 0.0f;
};

using Clicks = std::vector<std::string>;
const Vector2 CENTRE(540, 960);

TEST_F(PointerRoutingTest, TheTopmostElementTakesThePress) {
  Canvas* low = MakeCanvas(0.0f, "Low");
  low->m_SortOrder = 5;
  MakeButton(*low, "Under", {0, 0});
  MakeButton(*low, "Over", {50, 0});  // a later sibling draws over the earlier one
  Canvas* lower = MakeCanvas(0.0f, "Lower");
  MakeButton(*lower, "Beneath", {0, 0}, {1000, 1000});  // enabled last, but sorted below
  Frames(1);
  Tap(CENTRE + Vector2(20, 0));   // both of Low's buttons are there
  Tap(CENTRE + Vector2(-80, 0));  // only Under
  Tap(CENTRE + Vector2(0, 300));  // only Beneath
  EXPECT_EQ(TakeClicks(), (Clicks{"Over", "Under", "Beneath"}));
  // Among equal sort orders the canvas enabled later is on top.
  low->m_SortOrder = 0;
  Tap(CENTRE);
  EXPECT_EQ(TakeClicks(), (Clicks{"Beneath"}));
}

TEST_F(PointerRoutingTest, WhatDoesNotTakePointersLetsThemThroughOrSwallowsThem) {
  Canvas* canvas = MakeCanvas();
  MakeButton(*canvas, "Back", {0, 0});
  Button* front = MakeButton(*canvas, "Front", {0, 0});
  Frames(1);
  // A button that is not interactable keeps the press from what is behind it; the finger is
  // still the interface's.
  front->m_Interactable = false;
  Drag(CENTRE, CENTRE + Vector2(60, 0));
  EXPECT_TRUE(TakeClicks().empty());
  EXPECT_EQ(m_Steered, 0.0f);
  // A graphic that catches no pointers, or sits under a group that lets them through, is not
  // there for the finger.
  front->Get<Image>()->m_RaycastTarget = false;
  Tap(CENTRE);
  front->Get<Image>()->m_RaycastTarget = true;
  front->GetSceneObject().AddComponent<CanvasGroup>()->m_BlocksRaycasts = false;
  Tap(CENTRE);
  EXPECT_EQ(TakeClicks(), (Clicks{"Back", "Back"}));
  // A group that is not interactable disables the buttons below it.
  front->Get<CanvasGroup>()->m_BlocksRaycasts = true;
  front->m_Interactable = true;
  front->Get<CanvasGroup>()->m_Interactable = false;
  Frames(1);
  EXPECT_EQ(front->CurrentState(), SelectionState::Disabled);
  Tap(CENTRE);
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(PointerRoutingTest, ADragFromAButtonNeverSteersAndOneFromElsewhereNeverPresses) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton(*canvas, "Play", {0, 0});
  Frames(1);
  // From the button to far off it: no steering, and the lift away from it is no click.
  Drag(CENTRE, CENTRE + Vector2(400, 0));
  EXPECT_EQ(m_Steered, 0.0f);
  EXPECT_TRUE(TakeClicks().empty());
  // From the bare screen across the button: it steers, and the button never even looks pressed.
  std::vector<SelectionState> states;
  const int watch =
      Touch::OnGesture().Add([&](const std::vector<Finger*>&) { states.push_back(button->CurrentState()); });
  Drag(CENTRE - Vector2(400, 0), CENTRE + Vector2(0, 10), 4);
  EXPECT_NEAR(m_Steered, 400.0f, 1e-3f);
  EXPECT_TRUE(TakeClicks().empty());
  for (SelectionState s : states) EXPECT_EQ(s, SelectionState::Normal);
  Touch::OnGesture().Remove(watch);
  // Down and up on the button in one frame: a click.
  InputQueue::FingerDown(3, CENTRE);
  InputQueue::FingerUp(3, CENTRE);
  Frames(1);
  EXPECT_EQ(TakeClicks(), (Clicks{"Play"}));
}

TEST_F(PointerRoutingTest, MasksClipWhatTheyHoldForPointersToo) {
  Canvas* canvas = MakeCanvas();
  RectTransform* window = Child(*canvas, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  window->GetSceneObject().AddComponent<Mask>();
  RectTransform* inner = Child(*window, "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  inner->GetSceneObject().AddComponent<Mask>();
  RectTransform* wide = Child(*inner, "Wide", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
  wide->GetSceneObject().AddComponent<Image>();
  wide->GetSceneObject().AddComponent<Button>()->OnClick().Add([this] { m_Clicks.push_back("Wide"); });
  Frames(1);
  Tap(CENTRE + Vector2(90, 0));   // inside both masks
  Tap(CENTRE + Vector2(130, 0));  // inside the outer mask only
  Tap(CENTRE + Vector2(400, 0));  // on the button's rectangle, outside both
  EXPECT_EQ(TakeClicks(), (Clicks{"Wide"}));
}

}  // namespace
