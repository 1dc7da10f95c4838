/*
 * Drives buttons, toggles and sliders as a player would: finger events go into InputQueue, frames
 * are run so that they take effect, and then state, visuals and recorded callbacks are checked.
 * Controls are mostly built in code on a fresh canvas; the named-operation test loads a scene
 * instead, whose buttons call a small counter component. Input and frames must alternate, since
 * the expectations describe what the control shows after the frame that follows each event.
 */
#include <gtest/gtest.h>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::UiFixture;

namespace {

// Target for buttons wired by name in the scene; Describe publishes "Count" in the schema so that
// a binding can find it by that string.
struct ClickCounter : Component {
  int32_t m_Count = 0;
  void Count() { ++m_Count; }
  static void Describe(Schema<ClickCounter>& s) {
    s.Field("m_Count", &ClickCounter::m_Count);
    s.Method("Count", &ClickCounter::Count);
  }
};

// 1080 x 1920, scale 1: canvas units are pixels, the centre is (540, 960).
class SelectableTest : public UiFixture {
 protected:
  // Registered in the constructor, so the type name is already known when a test body loads a
  // scene that uses it.
  SelectableTest() { RegisterComponent<ClickCounter>("ClickCounter"); }
  template <class T>
  T* Make(Canvas& canvas, const std::string& name, Vector2 position, Vector2 size = {200, 100}) {
    RectTransform* rt = Child(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    rt->GetSceneObject().AddComponent<Image>();
    return rt->GetSceneObject().AddComponent<T>();
  }
  // The frame between down and up lets the press be handled before the release arrives.
  void Tap(Vector2 screen) {
    InputQueue::FingerDown(0, screen);
    Frames(1);
    InputQueue::FingerUp(0, screen);
    Frames(1);
  }
};

const Vector2 CENTRE(540, 960);

TEST_F(SelectableTest, AButtonGoesThroughItsStatesWithItsTintAndScale) {
  Canvas* canvas = MakeCanvas();
  auto* button = Make<Button>(*canvas, "Button", {0, 0});
  button->m_Colors.m_FadeDuration = 0.1f;
  button->m_SelectOnClick = true;
  // Covers screen y 1310 to 1410, so the later press at y 1360 lands on it and takes the selection
  // from the first button.
  auto* other = Make<Button>(*canvas, "Other", {0, 400});
  int clicks = 0;
  button->OnClick().Add([&] { ++clicks; });
  Image* image = button->Get<Image>();
  Frames(1);
  EXPECT_EQ(button->CurrentState(), SelectionState::Normal);

  struct Step {
    const char* what;
    std::function<void()> act;
    SelectionState state;
    float scale;
  };
  // The steps form one sequence, each starting from the state the last one left, so their order
  // matters. The button reaches 100 units either side of the centre, so a finger 300 to the right
  // is off it while still held.
  const Step steps[] = {
      {"pressed", [] { InputQueue::FingerDown(0, CENTRE); }, SelectionState::Pressed, 0.92f},
      {"slid off", [] { InputQueue::FingerMove(0, CENTRE + Vector2(300, 0)); }, SelectionState::Highlighted, 1.0f},
      {"back on", [] { InputQueue::FingerMove(0, CENTRE); }, SelectionState::Pressed, 0.92f},
      {"released", [] { InputQueue::FingerUp(0, CENTRE); }, SelectionState::Selected, 1.0f},
      {"press elsewhere", [] { InputQueue::FingerDown(1, CENTRE + Vector2(0, 400)); }, SelectionState::Normal, 1.0f},
      {"let go", [] { InputQueue::FingerUp(1, CENTRE + Vector2(0, 400)); }, SelectionState::Normal, 1.0f},
      {"switched off", [&] { button->m_Interactable = false; }, SelectionState::Disabled, 1.0f},
  };
  for (const Step& step : steps) {
    step.act();
    Frames(10);  // past the fade
    EXPECT_EQ(button->CurrentState(), step.state) << step.what;
    const Color expected = button->m_Colors.For(step.state);
    EXPECT_NEAR(image->Tint().r, expected.r, 1e-4f) << step.what;
    EXPECT_NEAR(image->Tint().a, expected.a, 1e-4f) << step.what;
    EXPECT_NEAR(button->GetTransform().LocalScale().x, step.scale, 1e-4f) << step.what;
  }
  // Sliding off and back before the release still counts as one click; the press on the other
  // button adds none.
  EXPECT_EQ(clicks, 1);
  (void)other;
  // While it is disabled a tap does nothing.
  Tap(CENTRE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, ClicksCallOperationsWiredByNameAndABadNameIsOneWarning) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("ButtonBindings");
  ASSERT_NE(scene, nullptr) << (m_Log.Lines().empty() ? "" : m_Log.Lines().back());
  EXPECT_EQ(m_Log.Count("has no operation"), 1u);
  EXPECT_TRUE(m_Log.Contains("object \"Canvas/Bad\": m_OnClick[0]: \"ClickCounter\" has no operation \"Cuont\""));
  auto* counter = scene->Find("Canvas/Counter")->Get<ClickCounter>();
  Frames(1);
  Tap(PointerRouter::LocalToScreen(*scene->Find("Canvas/Good")->Get<RectTransform>()));
  EXPECT_EQ(counter->m_Count, 2);  // both calls of the list
  Tap(PointerRouter::LocalToScreen(*scene->Find("Canvas/Bad")->Get<RectTransform>()));
  EXPECT_EQ(counter->m_Count, 2);
  // Still one after tapping the bad button: the warning comes from loading the scene, not from
  // clicking.
  EXPECT_EQ(m_Log.Count("has no operation"), 1u);
}

TEST_F(SelectableTest, AToggleGroupKeepsOneOn) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->GetSceneObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // Offsets are -300, 0 and 300, so with a width of 200 only Tab1 lies under CENTRE.
    Toggle* t = Make<Toggle>(*canvas, "Tab" + std::to_string(i), {-300.0f + 300.0f * i, 0});
    t->m_IsOn = false;
    t->m_Group = Ref<ToggleGroup>(group);
    // The group is assigned after AddComponent, so the toggle is switched off and on to go through
    // enabling with its group set.
    t->SetEnabled(false);
    t->SetEnabled(true);
    // The index is captured by value because the loop variable changes and ends before the
    // callbacks run.
    t->OnValueChanged().Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  Frames(1);  // the group starts: none was on, so the first is
  EXPECT_TRUE(toggles[0]->IsOn());
  Tap(CENTRE);  // Tab1
  // "0 on" comes from the group's start; the tap then turns the old toggle off before it reports
  // the new one on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
  Tap(CENTRE);  // clicking the one that is on leaves it on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(group->ActiveToggle(), toggles[1]);
  group->m_AllowSwitchOff = true;
  Tap(CENTRE);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(SelectableTest, ASliderFollowsTheFingerAlongItsArea) {
  Canvas* canvas = MakeCanvas();
  auto* slider = Make<Slider>(*canvas, "Slider", {0, 0}, {1000, 80});
  RectTransform* area = Child(*slider, "Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Both anchors start at x = 0 with no width, so the fill's extent comes from the anchor the
  // slider moves.
  RectTransform* fill = Child(*area, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
  RectTransform* handle = Child(*area, "Handle", {0, 0}, {0, 1}, {0, 0}, {40, 0});
  slider->m_FillRect = Ref<RectTransform>(fill);
  slider->m_HandleRect = Ref<RectTransform>(handle);
  slider->m_MinValue = 0;
  slider->m_MaxValue = 10;
  slider->m_WholeNumbers = true;
  std::vector<float> values;
  slider->OnValueChanged().Add([&](float v) { values.push_back(v); });
  Frames(1);
  // The area runs from x = 40 to 1040 on screen.
  InputQueue::FingerDown(0, {340, 960});  // 30 %
  Frames(1);
  InputQueue::FingerMove(0, {762, 960});  // 72.2 %: 7 in whole numbers
  Frames(1);
  InputQueue::FingerMove(0, {2000, 960});  // past the end
  Frames(1);
  InputQueue::FingerUp(0, {2000, 960});
  Frames(1);
  // (340 - 40) / 1000 of the range 0 to 10 is 3, 7.22 rounds to 7, and past the end stops at 10.
  // The release adds no fourth entry.
  EXPECT_EQ(values, (std::vector<float>{3, 7, 10}));
  EXPECT_FLOAT_EQ(fill->m_AnchorMax.x, 1.0f);
  EXPECT_NEAR(ScreenBox(*handle).Center().x, 1040.0f, 1e-3f);
  // A value set from code shows on the next frame, without notifications.
  slider->m_Value = 5;
  Frames(1);
  // Half of the range puts the fill's right edge at 40 + 0.5 * 1000 = 540.
  EXPECT_NEAR(ScreenBox(*fill).m_Max.x, 540.0f, 1e-3f);
  EXPECT_EQ(values.size(), 3u);
}

}  // namespace
