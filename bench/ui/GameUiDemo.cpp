// The game's own interface pieces over the game's assets, for looking at them: a scene file of
// tests/fixtures/game_ui (the upgrade row, the shop button, the weapon read-out and the shop by
// default) drawn off screen or in a window. The upgrades are set up so that the five buttons show
// the five looks at once (affordable, too expensive, free, clone progress, maxed out). There is no
// game manager, so no level loop: the save is a fresh one in a folder of the demo's own.
//
//   game_ui_demo [--offscreen] [--scene FILE] [--coins N] [--shop] [--group N] [--tab N]
//                [--next N] [--frames N] [--screenshot FILE] [--size W H]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/ui/ShopCarousel.h"
#include "game/ui/ShopScreen.h"

using namespace Orvane;

namespace {

// Damage affordable, FireRate too dear, Range free, CloneNo part of the way to a clone, Money
// at its last step.
void ArrangeUpgrades() {
  for (auto& property : IncrementalIdle::IncrementalManager::IncrementalProperties()) {
    if (property.m_Id == "FireRate") property.m_CurrentValueIndex = 6;
    if (property.m_Id == "Range" && property.m_Values.size() > 2) {
      property.m_CurrentValueIndex = 1;
      property.m_Values[2].m_Cost = 0;
    }
    if (property.m_Id == "CloneNo" && property.m_Values.size() > 1) {
      property.m_CurrentValueIndex = 1;
      property.m_Values[1].m_Value = 2.6f;
    }
    if (property.m_Id == "Money") property.m_CurrentValueIndex = static_cast<int>(property.m_Values.size()) - 1;
  }
}

bool BuildScene(Engine::Runtime& runtime, const std::string& file) {
  std::string text, error;
  if (!Engine::Resources::ReadText(file, text, error)) {
    std::fprintf(stderr, "game_ui_demo: %s\n", error.c_str());
    return false;
  }
  auto doc = Engine::JsonDocument::Parse(text, &error);
  if (!doc) {
    std::fprintf(stderr, "game_ui_demo: %s: %s\n", file.c_str(), error.c_str());
    return false;
  }
  Engine::Scene* scene = runtime.Scenes().CreateScene("Demo");
  runtime.Scenes().SetActiveScene(scene);
  Engine::LoadIssues issues;
  issues.SetFile(file);
  Engine::ObjectTreeBuilder builder(*scene, issues, file);
  Engine::JsonNode objects = doc->Root().Get("objects");
  for (size_t i = 0; i < objects.Size(); ++i) builder.Build(objects[i], nullptr);
  const bool built = builder.Finish();
  if (!built || issues.HasErrors()) std::fprintf(stderr, "game_ui_demo: %s\n", issues.Summary().c_str());
  if (built) builder.RunHooks();
  return built;
}

}  // namespace

int main(int argc, char** argv) {
  bool offscreen = false, shop = false;
  int frames = 0, width = 540, height = 960, group = -1, tab = -1, next = 0;
  int64_t coins = 100;
  std::string scene = std::string(ORVANE_FIXTURES_DIR) + "/game_ui/UpgradesAndShop.json", screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](int& out) { out = std::atoi(argv[++i]); };
    if (arg == "--offscreen") {
      offscreen = true;
    } else if (arg == "--shop") {
      shop = true;
    } else if (arg == "--scene" && i + 1 < argc) {
      scene = argv[++i];
    } else if (arg == "--coins" && i + 1 < argc) {
      coins = std::atoll(argv[++i]);
    } else if (arg == "--group" && i + 1 < argc) {
      number(group);
    } else if (arg == "--tab" && i + 1 < argc) {
      number(tab);
    } else if (arg == "--next" && i + 1 < argc) {
      number(next);
    } else if (arg == "--frames" && i + 1 < argc) {
      number(frames);
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--size" && i + 2 < argc) {
      number(width);
      number(height);
    } else {
      std::fprintf(stderr,
                   "usage: game_ui_demo [--offscreen] [--scene FILE] [--coins N] [--shop] [--group N] [--tab N] "
                   "[--next N] [--frames N] [--screenshot FILE] [--size W H]\n");
      return 2;
    }
  }
  if (offscreen && frames <= 0) frames = 60;
  // A save of its own, so that the demo neither reads nor writes the player's.
  Boot::GameBootstrap::Options boot;
  boot.m_Assets = ORVANE_ASSETS_DIR;
  boot.m_DataFolder = std::filesystem::temp_directory_path() / "orvane-game-ui-demo";
  Boot::GameBootstrap game(std::move(boot));
  Engine::Runtime& runtime = game.GetRuntime();

  Engine::RenderSystem::Options options;
  options.m_Title = "Orvane game interface demo";
  options.m_Width = width;
  options.m_Height = height;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_ASSETS_DIR) / "shaders";
  if (offscreen) options.m_MaxFps = 0;
  std::string error;
  auto render = offscreen ? Engine::RenderSystem::CreateOffscreen(options, error)
                          : Engine::RenderSystem::CreateWindowed(options, error);
  if (!render) {
    std::fprintf(stderr, "game_ui_demo: %s\n", error.c_str());
    return 77;
  }
  runtime.AddSystem(render.get());
  if (!BuildScene(runtime, scene)) return 1;
  if (auto* manager = IncrementalIdle::IncrementalManager::Instance()) manager->Init();
  if (auto* player = Data::Local::PlayerData::Instance()) player->m_Data.m_Currencies.m_Coin.m_Value = coins;
  ArrangeUpgrades();

  Engine::FrameLoopSettings settings{.m_FixedFrameTime = offscreen ? 1.0 / 60.0 : 0.0, .m_MaxFrames = frames};
  Engine::EventPump pump(Engine::EventPump::Options{.m_PauseOnFocusLoss = !offscreen});
  bool failed = false;
  Engine::FrameLoop loop(runtime, settings);
  Engine::FrameLoopHooks& hooks = loop.Hooks();
  hooks.m_PollEvents = [&] { pump.Poll(); };
  hooks.m_IsPaused = [&] { return pump.IsPaused(); };
  hooks.m_QuitRequested = [] { return Engine::Application::IsQuitRequested(); };
  hooks.m_AfterFrame = [&] {
    if (loop.Frames() == 2 && shop)
      if (UI::ShopScreen* screen = UI::ShopScreen::Instance()) {
        screen->Show();
        if (group >= 0 && group < static_cast<int>(screen->m_Groups.size()))
          screen->ShowGroup(screen->m_Groups[static_cast<size_t>(group)].Get());
        UI::ShopGroup* open = screen->GetActiveGroup();
        if (open && tab >= 0 && tab < static_cast<int>(open->m_Tabs.size()))
          open->ShowTab(open->m_Tabs[static_cast<size_t>(tab)].Get());
      }
    if (loop.Frames() == 4 && next > 0)
      if (UI::ShopScreen* screen = UI::ShopScreen::Instance())
        if (UI::ShopGroup* open = screen->GetActiveGroup())
          if (UI::ShopTab* active = open->GetActiveTab())
            if (auto* carousel = active->m_Container->FindInChildren<UI::ShopCarousel>())
              for (int i = 0; i < next; ++i) carousel->NextPage();
    if (loop.Frames() == frames && !screenshot.empty()) failed = !render->SaveScreenshot(screenshot);
    render->Present();
  };
  loop.Run();
  return failed ? 1 : 0;
}
