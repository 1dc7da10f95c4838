// Pictures of the whole game to look at: every screen and every kind of track object of the
// shipped levels, as play shows them, off screen at one size. The game starts on a fresh save
// and is driven from here as a player would drive it: the screens are answered through the
// game manager, the squad is carried to just before each object's first appearance and runs on
// into it, a level is played to its end and the next one failed. Only the pictured frames are
// drawn. A shot that does not come (a screen that never shows) is said and left out.
//
//   game_shots --out DIR [--size W H] [--levels N]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/boot/GameBootstrap.h"
#include "game/flow/ActionWaitTapToPlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/runner/TrackPlacement.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/platform/SimulationTrigger.h"
#include "game/ui/SettingsBar.h"
#include "game/ui/ShopScreen.h"

using namespace Orvane;
using Managers::GameManager;
using State = GameManager::State;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The squad is set down this far before an object, and pictured after running this long.
constexpr float LEAD = 12.0f;
constexpr float RUN_IN = 0.5f;

class Shots {
 public:
  Shots(Engine::Runtime& runtime, Engine::RenderSystem& render, Engine::FrameLoop& loop, std::filesystem::path out)
      : m_Runtime(runtime), m_Render(render), m_Loop(loop), m_Out(std::move(out)) {}

  GameManager* GM() { return GameManager::Instance(); }
  RunnerGenerator::Runner* Squad() {
    Managers::LevelManager* level = Managers::LevelManager::Instance();
    return level ? level->GetRunner() : nullptr;
  }

  // Frames, undrawn, until `done` holds or `seconds` of game time went by.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += FRAME) {
      if (done()) return true;
      m_Loop.Step();
    }
    return done();
  }
  void Run(float seconds) {
    Until([] { return false; }, seconds);
  }
  // The next frame drawn and written as NN-name.png.
  void Take(const std::string& name) {
    m_Render.SetDrawing(true);
    m_Loop.Step();
    m_Render.SetDrawing(false);
    char file[160];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++m_Count, name.c_str());
    std::string error;
    if (!m_Render.SaveScreenshot(m_Out / file, &error)) std::fprintf(stderr, "game_shots: %s\n", error.c_str());
  }
  void Missed(const std::string& what) { std::fprintf(stderr, "game_shots: no picture of %s\n", what.c_str()); }

  // Starts the level shown (its tap and its hold answered), picturing the two waiting screens.
  bool Start(bool pictureScreens) {
    if (!Until(
            [&] {
              return GM() && (GM()->m_State == State::WaitingTapToPlay || GM()->m_State == State::WaitingPlayerAct);
            },
            30.0f))
      return false;
    if (GM()->m_State == State::WaitingTapToPlay) {
      Run(0.6f);
      if (pictureScreens) {
        Take("screen-tap-to-play");
        Engine::Scene* ui = m_Runtime.Scenes().GetSceneByName("UIScene");
        if (auto* settings = ui ? ui->FindFirst<UI::SettingsBar>() : nullptr) {
          settings->OnClickBtn();
          Run(0.4f);
          Take("screen-settings");
          settings->OnClickBtn();
          Run(0.4f);
        }
        if (UI::ShopScreen* shop = UI::ShopScreen::Instance()) {
          shop->Show();
          Run(0.5f);
          Take("screen-shop");
          shop->Hide();
          Run(0.4f);
        }
      }
      dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(
          LevelLoop::LevelLoopStateDB::Instance()->GetItem("WaitTapToPlay")->m_Action)
          ->m_IsTapToPlayPassed = true;
    }
    if (Until([&] { return GM()->m_State == State::WaitingPlayerAct; }, 5.0f)) {
      Run(0.6f);
      if (pictureScreens) Take("screen-hold-and-drag");
      GM()->m_IsPlayerAct = true;
    }
    return Until([&] { return GM()->m_State == State::Playing; }, 5.0f);
  }

  // The first of each kind of object on the level's track, each pictured as the squad runs
  // into it; then the gun-platform section.
  void Objects(int level) {
    RunnerGenerator::Runner* runner = Squad();
    Engine::Scene& scene = Managers::LevelManager::Instance()->GetSceneObject().GetScene();
    Engine::Spline* track = runner ? runner->m_SplineController->GetSpline() : nullptr;
    if (!track) return Missed("level " + std::to_string(level) + "'s objects (no track)");
    struct Stop {
      double distance;
      std::string name;
    };
    std::vector<Stop> stops;
    // A level's objects stand among the scene's roots or, expanded from its layout, in the
    // groups under "Course".
    std::vector<Engine::SceneObject*> objects;
    for (const auto& root : scene.Roots()) {
      objects.push_back(root.get());
      if (root->Name() != "Course") continue;
      Engine::Transform& course = root->GetTransform();
      for (size_t g = 0; g < course.ChildCount(); ++g) {
        Engine::Transform* group = course.GetChild(g);
        for (size_t i = 0; i < group->ChildCount(); ++i) objects.push_back(&group->GetChild(i)->GetSceneObject());
      }
    }
    for (Engine::SceneObject* root : objects) {
      if (!root->Get<RunnerGenerator::TrackPlacement>() && root->GetTransform().Parent() == nullptr) continue;
      // "GateDefault 3", "Obstacle P2": the kind is the name without its number.
      std::string kind = root->Name();
      const size_t space = kind.rfind(' ');
      if (space != std::string::npos && kind.find_first_not_of("P0123456789", space + 1) == std::string::npos)
        kind = kind.substr(0, space);
      if (auto* gate = root->Get<RunnerGenerator::GateDefault>(); gate && gate->m_IsQuestionMark) kind += "Question";
      if (kind == "Level" || kind == "Ending" || kind == "Platform Section" || m_Kinds.count(kind)) continue;
      m_Kinds.insert(kind);
      stops.push_back({track->DistanceAtPercent(track->Project(root->GetTransform().Position())), kind});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.distance < b.distance; });
    for (const Stop& stop : stops) {
      if (GM()->m_State != State::Playing) break;
      runner->m_SplineController->SetDistance(static_cast<float>(stop.distance - LEAD));
      Run(RUN_IN);
      Take("object-" + stop.name);
    }
    // The gun-platform section: set down before its minions, the squad shoots them and waits.
    auto* entrance = scene.FindFirst<RunnerGenerator::SimulationTrigger>();
    if (!entrance || m_Kinds.count("Platform Section")) return;
    m_Kinds.insert("Platform Section");
    runner->m_SplineController->SetDistance(
        track->DistanceAtPercent(track->Project(entrance->GetTransform().Position())) - 2.0f * LEAD);
    if (!Until([&] { return runner->m_State == RunnerGenerator::Runner::State::Simulation; }, 10.0f)) {
      return Missed("the gun-platform section");
    }
    Run(1.6f);
    Take("section-clones-push");
    if (Until([&] { return entrance->HasReleased(); }, 5.0f)) {
      Run(1.5f);
      Take("section-squad-runs-on");
    }
  }

  // The rest of the level played out: the ending run, the level-complete screen, NEXT.
  void Finish() {
    RunnerGenerator::Runner* runner = Squad();
    if (!Until([&] { return runner->m_State == RunnerGenerator::Runner::State::Finish; }, 90.0f))
      return Missed("the ending run");
    Run(3.0f);
    Take("ending-run");
    if (!Until([&] { return GM()->m_State == State::Completed; }, 60.0f)) return Missed("the level-complete screen");
    Run(1.0f);
    Take("screen-level-complete-coins");
    Engine::SceneObject* box = nullptr;
    if (Engine::Scene* ui = m_Runtime.Scenes().GetSceneByName("UIScene"))
      for (const auto& root : ui->Roots())
        if (Engine::Transform* found =
                root->Name() == "CompletedScreen" ? root->GetTransform().Find("Content/RewardBox") : nullptr)
          box = &found->GetSceneObject();
    if (box && Until([&] { return box->ActiveInHierarchy(); }, 10.0f)) {
      Run(0.8f);
      Take("screen-level-complete-next");
    } else {
      Missed("the level-complete screen's NEXT");
    }
    GM()->NextLevel();
  }

  // The level won at once, as the debug panel's WIN does, for levels pictured only for their
  // objects; false when the next level never came.
  bool Skip() {
    GM()->FinishLevel();
    GM()->CompleteLevel();
    if (!Until([&] { return GM()->m_State == State::Completed; }, 5.0f)) return false;
    Run(0.2f);
    GM()->NextLevel();
    return true;
  }

  // The level failed, its screen pictured, and tried again.
  void Fail() {
    GM()->FailLevel();
    if (!Until([&] { return GM()->m_State == State::Failed; }, 5.0f)) return Missed("the level-failed screen");
    Run(1.0f);
    Take("screen-level-failed");
    GM()->RestartLevel();
  }

  int Count() const { return m_Count; }

 private:
  Engine::Runtime& m_Runtime;
  Engine::RenderSystem& m_Render;
  Engine::FrameLoop& m_Loop;
  std::filesystem::path m_Out;
  std::set<std::string> m_Kinds;
  int m_Count = 0;
};

// The whole tour: the splash, then each level started, its objects pictured, the second one
// failed and tried again; the first three played to their end, later ones (whose objects are
// the campaign's later kinds) won at once. The number of pictures taken.
int Play(Engine::Runtime& runtime, Engine::RenderSystem& render, Engine::FrameLoop& loop,
         const std::filesystem::path& out, int levels) {
  Shots shots(runtime, render, loop, out);
  // The splash shows while the game loads, fading out over its first waiting screen.
  shots.Run(0.07f);
  shots.Take("screen-splash");
  for (int level = 1; level <= levels; ++level) {
    if (!shots.Start(level == 1)) {
      shots.Missed("level " + std::to_string(level) + " in play");
      break;
    }
    shots.Run(1.5f);
    if (level == 1) {
      shots.Take("screen-in-play");
      // A short drag there and back, as a player steers: the first lesson is done and its hand
      // leaves the pictures of the objects.
      const auto width = static_cast<float>(Engine::Screen::Width());
      const Engine::Vector2 middle(0.5f * width, 0.3f * static_cast<float>(Engine::Screen::Height()));
      const Engine::Vector2 aside = middle + Engine::Vector2(0.12f * width, 0.0f);
      Engine::InputInjector::Drag(middle, aside, 8);
      shots.Run(0.3f);
      Engine::InputInjector::Drag(aside, middle, 8);
      shots.Run(0.5f);
    }
    shots.Objects(level);
    if (level == 2) {
      shots.Fail();
      if (!shots.Start(false)) break;
    }
    if (level <= 3) {
      shots.Finish();
    } else if (!shots.Skip()) {
      shots.Missed("level " + std::to_string(level) + "'s end");
      break;
    }
  }
  return shots.Count();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  int width = 540, height = 960, levels = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--size" && i + 2 < argc) {
      width = std::atoi(argv[++i]);
      height = std::atoi(argv[++i]);
    } else if (arg == "--levels" && i + 1 < argc) {
      levels = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: game_shots --out DIR [--size W H] [--levels N]\n");
      return 2;
    }
  }
  if (out.empty() || width < 64 || height < 64 || levels < 1) {
    std::fprintf(stderr, "usage: game_shots --out DIR [--size W H] [--levels N]\n");
    return 2;
  }
  std::filesystem::create_directories(out);

  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  // A save of its own, so that the pictures neither read nor write the player's; the shop's
  // button shows on the waiting screens.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("orvane-shots-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  Boot::GameBootstrap::Options boot;
  boot.m_Assets = ORVANE_ASSETS_DIR;
  boot.m_DataFolder = data;
  boot.m_Analytics = false;
  boot.m_Seed = 1;
  boot.m_RemoteConfigText = R"({"Parameters": {"m_ShopActive": true}})";
  boot.m_RemoteConfigOrigin = "game_shots";
  int count = 0;
  {
    Boot::GameBootstrap game(std::move(boot));
    Engine::Runtime& runtime = game.GetRuntime();
    Engine::RenderSystem::Options options;
    options.m_Width = width;
    options.m_Height = height;
    options.m_VideoDriver = "offscreen";
    options.m_MaxFps = 0;
    options.m_VSync = false;
    std::string error;
    auto render = Engine::RenderSystem::CreateOffscreen(options, error);
    if (!render) {
      std::fprintf(stderr, "game_shots: %s\n", error.c_str());
      return 1;
    }
    render->SetDrawing(false);
    Engine::RenderSystem& drawing = *render;
    game.SetRender(std::move(render));
    if (!game.Start(error)) {
      std::fprintf(stderr, "game_shots: %s\n", error.c_str());
      return 1;
    }
    Engine::FrameLoopSettings settings;
    settings.m_FixedFrameTime = FRAME;
    Engine::FrameLoop loop(runtime, settings);
    count = Play(runtime, drawing, loop, out, levels);
  }
  std::filesystem::remove_all(data);
  std::printf("game_shots: %d pictures at %d x %d in %s\n", count, width, height, out.c_str());
  return 0;
}
