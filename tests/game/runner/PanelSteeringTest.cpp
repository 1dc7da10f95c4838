#include <gtest/gtest.h>

#include "engine/debug/DebugPanel.h"
#include "engine/input/InputQueue.h"
#include "tests/game/runner/RunnerRig.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::InputQueue;

namespace {

// The steering squad under an open debug panel (laid out without a window).
class PanelSteeringTest : public Testing::GameFixture {
 protected:
  PanelSteeringTest() : rig(TestScene()) {
    m_Runtime->AddSystem(&panel);
    panel.SetAllowed(true);
    Frames(1);
    rig.steering->StartMove();
  }
  ~PanelSteeringTest() override { m_Runtime->RemoveSystem(&panel); }
  // A drag of `frames` frames from `from`, `dx` pixels a frame.
  void Drag(Engine::Vector2 from, float dx, int frames) {
    InputQueue::FingerDown(0, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      InputQueue::FingerMove(0, from + Engine::Vector2(dx * static_cast<float>(i), 0));
      Frames(1);
    }
    InputQueue::FingerUp(0, from + Engine::Vector2(dx * static_cast<float>(frames), 0));
    Frames(1);
  }
  Engine::DebugPanel panel;
  Testing::RunnerRig rig;
};

TEST_F(PanelSteeringTest, ADragOverTheOpenPanelMovesNoSquadAndClosingItGivesThePointerBack) {
  panel.SetOpen(true);
  Frames(1);
  ASSERT_FALSE(panel.WindowRects().empty());
  const Engine::DebugPanel::ScreenRect rect = panel.WindowRects().front();
  const Engine::Vector2 over((rect.m_Min.x + rect.m_Max.x) * 0.5f - 100.0f, (rect.m_Min.y + rect.m_Max.y) * 0.5f);
  ASSERT_TRUE(panel.IsOver(over));
  Drag(over, 10.0f, 10);  // ends over the panel too: it is wider than 100 px
  EXPECT_EQ(rig.steering->HorizontalPos, 0.0f);

  // Beside the open panel the squad steers as ever.
  const Engine::Vector2 below(over.x, rect.m_Min.y - 40.0f);
  ASSERT_FALSE(panel.IsOver(below));
  Drag(below, 10.0f, 10);
  const float steered = rig.steering->HorizontalPos;
  EXPECT_GT(steered, 0.0f);

  panel.SetOpen(false);
  Drag(over, -10.0f, 10);
  EXPECT_LT(rig.steering->HorizontalPos, steered);
}

}  // namespace
