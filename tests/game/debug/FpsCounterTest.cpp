#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/data/RemoteVariables.h"
#include "game/debug/FpsCounter.h"
#include "game/flow/GameManager.h"
#include "game/flow/PerformanceManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;

namespace {

class FpsCounterTest : public Testing::GameFixture {
 protected:
  ~FpsCounterTest() override { Data::Remote::RemoteVariables::Instance()->m_Parameters.m_DebugConsole = false; }
  Engine::SceneObject* Counter() {
    auto* performance = Managers::PerformanceManager::Instance();
    return performance ? performance->m_FPSCounter.Get() : nullptr;
  }
};

// The start-up scene's counter shows in debug-console mode only, and reads the frame rate of
// the frames it has seen: 30 frames a second read "30 FPS", 60 read "60 FPS".
TEST_F(FpsCounterTest, TheStartUpScenesCounterShowsTheFrameRateInConsoleMode) {
  StartGame();
  using Managers::GameManager;
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->m_State == GameManager::State::WaitingTapToPlay; }));
  Engine::SceneObject* counter = Counter();
  ASSERT_NE(counter, nullptr) << "the start-up scene names no frame counter";
  EXPECT_FALSE(counter->ActiveInHierarchy());

  Data::Remote::RemoteVariables::Instance()->m_Parameters.m_DebugConsole = true;
  Managers::PerformanceManager::Instance()->Setup();
  ASSERT_TRUE(counter->ActiveInHierarchy());
  auto* text = counter->FindInChildren<Engine::UiText>();
  ASSERT_NE(text, nullptr);
  for (const int rate : {30, 60}) {
    Frames(rate, 1.0f / static_cast<float>(rate));  // a whole second: every period seen is at this rate
    EXPECT_EQ(text->m_Text, std::to_string(rate) + " FPS");
  }
}

}  // namespace
