// The squad in sight of the camera through level 1's first pair of gates, in pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/KeepInSight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenProjector.h"
#include "engine/render/TextLabel.h"
#include "engine/spline/SplineFollower.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::ScreenProjector;
using Managers::GameManager;
using State = GameManager::State;

namespace {

class SquadInSightTest : public Testing::GameFixture {
 protected:
  void SetUp() override {
    Testing::KeepGlDriverLoaded();
    Engine::RenderSystem::Options options;
    options.m_VideoDriver = "offscreen";
    options.m_MaxFps = 0;
    options.m_VSync = false;
    std::string error;
    m_Render = Engine::RenderSystem::CreateOffscreen(options, error);
    if (!m_Render) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
    m_Runtime->AddSystem(m_Render.get());
  }
  void TearDown() override {
    m_Runtime->Scenes().UnloadAll();
    if (m_Render) m_Runtime->RemoveSystem(m_Render.get());
    m_Render.reset();
  }

  GameManager* GM() { return GameManager::Instance(); }
  RunnerGenerator::Runner* Squad() { return Managers::LevelManager::Instance()->GetRunner(); }

  // The first level running, the screens answered as a tap would.
  void Play() {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->m_State == State::WaitingTapToPlay; }));
    dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
        LevelLoop::LevelLoopStateDB::Instance()->GetItem("WaitTapToPlay")->m_Action)
        ->m_IsTapToPlayPassed = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == State::WaitingPlayerAct; }));
    GM()->m_IsPlayerAct = true;
    ASSERT_TRUE(RunUntil([&] { return GM()->m_State == State::Playing; }));
  }

  // The picture drawn now, with the given renderers and labels switched off for it.
  std::vector<uint8_t> Draw(const std::vector<Engine::MeshRenderer*>& hidden,
                            const std::vector<Engine::TextLabel*>& hiddenLabels = {}) {
    std::vector<Engine::Component*> off;
    for (auto* r : hidden)
      if (r->IsEnabled()) r->SetEnabled(false), off.push_back(r);
    for (auto* l : hiddenLabels)
      if (l->IsEnabled()) l->SetEnabled(false), off.push_back(l);
    m_Render->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(m_Render->ReadPixels(rgba, w, h));
    for (auto* c : off) c->SetEnabled(true);
    m_Width = w, m_Height = h;
    return rgba;
  }

  // How much two pictures differ over a screen box (pixels from the bottom-left), summed over
  // every pixel's largest channel difference.
  double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const ScreenProjector::Box& box) {
    const int x0 = std::clamp(static_cast<int>(box.m_Min.x), 0, m_Width - 1);
    const int x1 = std::clamp(static_cast<int>(box.m_Max.x), 0, m_Width - 1);
    const int y0 = std::clamp(static_cast<int>(box.m_Min.y), 0, m_Height - 1);
    const int y1 = std::clamp(static_cast<int>(box.m_Max.y), 0, m_Height - 1);
    double sum = 0.0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t i = (static_cast<size_t>(m_Height - 1 - y) * m_Width + x) * 4;
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - b[i + c]));
        sum += most;
      }
    return sum;
  }

  std::unique_ptr<Engine::RenderSystem> m_Render;
  int m_Width = 0, m_Height = 0;
};

// Every quarter of a second through the first pair of gates a picture is taken. The squad's
// screen box comes from the game (the renderers its KeepInSight keeps in sight); no track object
// standing in front of it over that box is drawn more than faintly, and the squad's own pixels
// show: what the squad changes in the picture is most of what it changes with every track
// object taken away.
TEST_F(SquadInSightTest, NoTrackObjectHidesTheSquadThroughTheFirstGates) {
  Play();
  RunnerGenerator::Runner* runner = Squad();
  ASSERT_NE(runner, nullptr);
  Engine::SceneObject* movement = runner->m_MovementContainer.Get();
  ASSERT_NE(movement, nullptr);
  ASSERT_NE(movement->Get<Engine::KeepInSight>(), nullptr);
  // A drag to the left half of the track, through the left gate of the pair.
  Engine::InputInjector::Drag({270.0f, 300.0f}, {170.0f, 300.0f}, 10);

  std::vector<Engine::MeshRenderer*> squad, scratch;
  int shots = 0;
  const double firstGate = 18.0;
  double worst = 1.0;
  while (shots < 40) {
    Frames(15);
    const float along = runner->m_SplineController->Distance();
    if (along > firstGate + 8.0) break;
    if (along < firstGate - 8.0) continue;
    ++shots;
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const ScreenProjector projector(*camera);
    const ScreenProjector::Box box = Engine::KeepInSight::ProjectRenderers(projector, *movement, scratch);
    ASSERT_TRUE(box.m_Visible) << "at " << along << " m the squad is off the screen";

    // What stands in front of the squad over its box, drawn more than faintly.
    std::string over;
    std::vector<Engine::MeshRenderer*> tracked;
    std::vector<Engine::TextLabel*> labels;
    for (Engine::FadeGroup* group : Engine::FadeGroup::AllEnabled()) {
      group->GetSceneObject().FindAllInChildren(tracked);
      group->GetSceneObject().FindAllInChildren(labels);
      const ScreenProjector::Box groupBox = group->Project(projector);
      if (groupBox.Overlaps(box) && groupBox.m_Far < box.m_Near && group->Fade() > 0.5f)
        over += " " + group->GetSceneObject().Name() + " (alpha " + std::to_string(group->Fade()) + ")";
    }
    EXPECT_EQ(over, "") << "at " << along << " m, drawn over the squad:" << over;

    squad.clear();
    movement->FindAllInChildren(squad);
    const auto seen = Draw({});
    // Kept to look at: the pictures of the run, in the test's working folder.
    std::filesystem::create_directories("squad-in-sight");
    char name[64];
    std::snprintf(name, sizeof name, "squad-in-sight/shot-%02d.png", shots);
    EXPECT_TRUE(m_Render->SaveScreenshot(name));
    const auto withoutSquad = Draw(squad);
    const auto alone = Draw(tracked, labels);
    std::vector<Engine::MeshRenderer*> everything = tracked;
    everything.insert(everything.end(), squad.begin(), squad.end());
    const auto empty = Draw(everything, labels);
    const double shown = Difference(seen, withoutSquad, box), full = Difference(alone, empty, box);
    ASSERT_GT(full, 0.0);
    const double visible = shown / full;
    worst = std::min(worst, visible);
    std::printf("at %.2f m: squad box %.0f,%.0f-%.0f,%.0f, %.0f%% of it shows\n", along, box.m_Min.x, box.m_Min.y,
                box.m_Max.x, box.m_Max.y, 100.0 * visible);
    EXPECT_GT(visible, 0.75) << "at " << along << " m only " << visible * 100.0 << " % of the squad shows";
  }
  EXPECT_GE(shots, 8);
  std::printf("worst: %.0f%% of the squad showed\n", 100.0 * worst);
}

}  // namespace
