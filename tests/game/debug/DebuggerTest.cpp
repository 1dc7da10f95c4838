/*
 * Sets up a debugger with its panel beside a runner with a shooter, then drives them by frames and
 * button presses. A press on a button carrying a DebugStatButton changes the shooter's shot data
 * within bounds, and a frame makes the panel match the debug flag. That flag lives in the shared
 * RemoteVariables instance, so a test sets it and runs a frame before it relies on the panel.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/RemoteVariables.h"
#include "game/debug/DebugStatButton.h"
#include "game/debug/Debugger.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Game::Debugger;
using Game::DebugStatButton;

namespace {

// A level's runner with its shooter, and the debugger with its panel.
class DebuggerTest : public Testing::GameFixture {
 protected:
  // Shooter, runner and level manager are linked, and the debugger is given its panel, before the
  // first frame runs, so that frame already finds these references set.
  DebuggerTest() {
    auto* level = Engine::SceneObject::Create("Managers", &TestScene())->AddComponent<Managers::LevelManager>();
    Engine::SceneObject* runnerObject = Engine::SceneObject::Create("Runner", &TestScene());
    auto* runner = runnerObject->AddComponent<RunnerGenerator::Runner>();
    shooter = runnerObject->CreateChild("Shooter")->AddComponent<Game::RunnerShooterController>();
    runner->m_RunnerShooterController = shooter;
    level->m_Runner = Engine::Ref<Engine::Component>(runner);
    Engine::SceneObject* root = Engine::SceneObject::Create("Debugger", &TestScene());
    debugger = root->AddComponent<Debugger>();
    container = root->CreateChild("Panel");
    debugger->m_Container = container;
    Frames(1);
  }
  void SetDebug(bool on) { Data::Remote::RemoteVariables::Instance()->m_Parameters.m_IsDebug = on; }
  Game::RunnerShooterController::ShootData& Data() { return shooter->m_ShootData; }

  Game::RunnerShooterController* shooter;
  Debugger* debugger;
  Engine::SceneObject* container;
};

TEST_F(DebuggerTest, HandlersChangeTheRunnersShotStatisticsWithinTheirBounds) {
  struct Case {
    DebugStatButton::Handler handler;
    float amount;
    float before;
    float after;
  };
  using H = DebugStatButton::Handler;
  // 99998 + 5 would be 100003 and stops at 99999; 5 - 10 stops at 1; a fire rate of 0.5 - 1 stops
  // at 0.1; a spread of 1 + 5 stops at 3.
  const Case cases[] = {
      {H::IncreaseDamage, 5, 99998, 99999},  // no further than play keeps up with
      {H::DecreaseDamage, 10, 5, 1},        {H::IncreaseFireRate, 0.25f, 1, 1.25f},
      {H::DecreaseFireRate, 1, 0.5f, 0.1f}, {H::IncreaseRange, 5, 20, 25},
      {H::DecreaseRange, 50, 20, 1},        {H::IncreaseSpread, 5, 1, 3},
      {H::DecreaseSpread, 5, 3, 1},         {H::IncreaseSpread, 1, 1, 2},
  };
  // Through the panel's buttons (shown in debug mode): a click calls its handler with its amount.
  SetDebug(true);
  Frames(1);
  auto* button = container->CreateChild("Button")->AddComponent<Engine::Button>();
  auto* stat = button->GetSceneObject().AddComponent<DebugStatButton>();
  for (const Case& c : cases) {
    // Null stands for the spread, an int32_t that a float pointer cannot address, so it is set and
    // read separately below.
    float* field = nullptr;
    switch (c.handler) {
      case H::IncreaseDamage:
      case H::DecreaseDamage:
        field = &Data().m_Damage;
        break;
      case H::IncreaseFireRate:
      case H::DecreaseFireRate:
        field = &Data().m_FireRate;
        break;
      case H::IncreaseRange:
      case H::DecreaseRange:
        field = &Data().m_Range;
        break;
      default:
        break;
    }
    if (field)
      *field = c.before;
    else
      Data().m_Spread = static_cast<int32_t>(c.before);
    // One button serves every case, so the press has to use the handler and amount held at that
    // moment.
    stat->m_Handler = c.handler;
    stat->m_Amount = c.amount;
    button->Press();
    const float after = field ? *field : static_cast<float>(Data().m_Spread);
    EXPECT_FLOAT_EQ(after, c.after) << static_cast<int>(c.handler);
  }
  SetDebug(false);
}

TEST_F(DebuggerTest, ThePanelShowsExactlyInDebugModeWhateverActivatedIt) {
  SetDebug(false);
  // Activated by hand while debug mode is off, so the next frame must hide it again.
  container->SetActive(true);
  Frames(1);
  EXPECT_FALSE(container->ActiveSelf());
  SetDebug(true);
  Frames(1);
  EXPECT_TRUE(container->ActiveSelf());
  SetDebug(false);
  Frames(1);
  EXPECT_FALSE(container->ActiveSelf());
}

}  // namespace
