/*
 * Tests the debug panel in two settings: without a window, for its keys and its claim on the
 * pointer, and in an off-screen window, for the pixels it draws. Input is queued and takes effect
 * when a frame runs, so a frame is stepped before each result is checked. A touch listener records
 * whether a finger started over UI, which is how the tests see the panel's claim. The panel opens
 * only after SetAllowed(true).
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOptionSet.h"
#include "engine/debug/DebugPanel.h"
#include "engine/debug/DebugRegistry.h"
#include "engine/input/Finger.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

// Queues both halves of the press, so a single frame sees the key go down and up.
void PressKey(Key key) {
  InputQueue::KeyDown(key);
  InputQueue::KeyUp(key);
}

// The panel without a window: laid out against the screen, drawing nothing.
class DebugPanelTest : public Orvane::Testing::EngineFixture {
 protected:
  DebugPanelTest() {
    m_Runtime->AddSystem(&m_Input);
    m_Runtime->AddSystem(&m_Panel);
    m_Listener = Touch::OnFingerDown().Add([this](Finger& f) { m_Claims.push_back(f.m_StartedOverUi); });
    int level = 3;
    DebugOptionSet set("Probe");
    set.Integer(
        "Game", "Level", [] { return int64_t{3}; }, [&level](int64_t v) { level = static_cast<int>(v); });
    DebugRegistry::Current().Register(std::move(set));
  }
  // The listener captures this fixture, so it has to go before the fixture's members do.
  ~DebugPanelTest() override { Touch::OnFingerDown().Remove(m_Listener); }

  // A finger down and up at `at`; whether the panel claimed it.
  bool Tap(Vector2 at) {
    m_Claims.clear();
    InputQueue::FingerDown(0, at);
    Frames(1);
    InputQueue::FingerUp(0, at);
    Frames(1);
    // False also covers a tap that delivered no finger-down event, not just one the panel left
    // alone.
    return !m_Claims.empty() && m_Claims.front();
  }

  InputSystem m_Input;
  DebugPanel m_Panel;
  std::vector<bool> m_Claims;
  int m_Listener = 0;
};

TEST_F(DebugPanelTest, TheKeysOpenItOnlyOnceTheGameAllowsIt) {
  PressKey(Key::F1);
  Frames(1);
  EXPECT_FALSE(m_Panel.IsOpen());
  EXPECT_FALSE(m_Panel.HasGuiContext());  // never opened: no GUI at all

  m_Panel.SetAllowed(true);
  // Opens and closes twice: F1 opens, the back quote closes and opens again, F1 closes. Either key
  // can undo the other.
  for (const Key key : {Key::F1, Key::BackQuote, Key::BackQuote, Key::F1}) {
    const bool before = m_Panel.IsOpen();
    PressKey(key);
    Frames(1);
    EXPECT_NE(m_Panel.IsOpen(), before) << static_cast<int>(key);
  }
  // The GUI context stays after the panel closes.
  EXPECT_TRUE(m_Panel.HasGuiContext());
  m_Panel.SetOpen(true);
  // Withdrawing permission closes an open panel, and the SetOpen(true) that follows is ignored.
  m_Panel.SetAllowed(false);
  EXPECT_FALSE(m_Panel.IsOpen());
  m_Panel.SetOpen(true);
  EXPECT_FALSE(m_Panel.IsOpen());
}

TEST_F(DebugPanelTest, WhileOpenItOwnsThePointerOverItsWindowAndClosingGivesItBack) {
  m_Panel.SetAllowed(true);
  // Locked before the panel opens, so that closing it has a lock to restore.
  Mouse::SetLocked(true);
  m_Panel.SetOpen(true);
  EXPECT_FALSE(Mouse::IsLocked());  // the cursor shows while the panel is open
  // The window's rectangle is known once a frame has laid it out.
  Frames(1);
  ASSERT_EQ(m_Panel.WindowRects().size(), 1u);
  const DebugPanel::ScreenRect rect = m_Panel.WindowRects().front();
  EXPECT_GT(rect.m_Max.x - rect.m_Min.x, 100.0f);
  EXPECT_GT(rect.m_Max.y - rect.m_Min.y, 100.0f);
  // The window sits at the top-left (y up: near the screen's height).
  EXPECT_NEAR(rect.m_Max.y, static_cast<float>(Screen::Height()) - 8.0f, 1.0f);

  const Vector2 over = (rect.m_Min + rect.m_Max) * 0.5f;
  // Right of the window and, as y points up, below its lower edge.
  const Vector2 beside(rect.m_Max.x + 20.0f, rect.m_Min.y - 20.0f);
  EXPECT_TRUE(Tap(over));
  EXPECT_FALSE(Tap(beside));

  m_Panel.SetOpen(false);
  EXPECT_TRUE(Mouse::IsLocked());
  EXPECT_TRUE(m_Panel.WindowRects().empty());
  EXPECT_FALSE(Tap(over));
}

// The panel in a window (off screen): it draws over the picture, so screenshots show it.
class DebugPanelDrawTest : public Orvane::Testing::RenderFixture {};

TEST_F(DebugPanelDrawTest, ItDrawsOverThePictureWhereItsWindowIs) {
  InputSystem input;
  m_Runtime->AddSystem(&input);
  auto* camera = SceneObject::Create("Camera", &TestScene())->AddComponent<Camera>();
  camera->m_Clear = CameraClear::SolidColor;
  camera->m_BackgroundColor = Color::White();
  Draw();
  // An optional lets the test destroy the panel by hand, before the input system is removed.
  std::optional<DebugPanel> panel;
  panel.emplace(DebugPanel::Options{.m_Render = m_Render.get()});
  m_Runtime->AddSystem(&*panel);
  panel->SetAllowed(true);
  panel->SetOpen(true);
  if (!m_Log.Contains("on the window's OpenGL context"))
    GTEST_SKIP() << "Dear ImGui's OpenGL back end did not start here";
  Draw();  // laid out and drawn
  ASSERT_FALSE(panel->WindowRects().empty());
  const DebugPanel::ScreenRect rect = panel->WindowRects().front();
  const int x = static_cast<int>((rect.m_Min.x + rect.m_Max.x) * 0.5f);
  // Ten pixels above the window's lower edge, halfway across.
  const int y = static_cast<int>(rect.m_Min.y + 10.0f);
  const Color open = PixelAt(x, y);
  panel->SetOpen(false);
  Draw();
  const Color closed = PixelAt(x, y);
  // The panel's dark window stands over the white picture.
  EXPECT_TRUE(Orvane::Testing::ColorNear(closed, Color::White(), 0.02f));
  // White would sum to 3.0, so the sampled pixel must be dark in all three channels.
  EXPECT_LT(open.r + open.g + open.b, 0.6f);
  panel.reset();
  m_Runtime->RemoveSystem(&input);
}

}  // namespace
