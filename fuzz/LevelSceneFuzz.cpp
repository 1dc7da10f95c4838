// A level scene's text, played as the game plays a level: the shipped start-up and interface
// scenes, the input as the only level of the play order, the bot tapping through the screens
// and steering, a few seconds of play. A text that is no level is refused or skipped with a
// reason (the game then ends); none may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/JsonSceneSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/services/Application.h"
#include "fuzz/FuzzSupport.h"
#include "game/bot/Autoplay.h"
#include "game/levels/LevelSceneSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Boot::GameBootstrap::Options options = Fuzz::GameOptions();
  options.m_RemoteConfigText = R"({"LevelOrder": {"m_LevelList": ["FuzzLevel"]}})";
  Boot::GameBootstrap game(std::move(options));
  game.SceneSource().SetText("FuzzLevel", std::string(Fuzz::Text(data, size)));
  std::string error;
  if (!game.Start(error)) return 0;
  auto scope = game.Enter();
  Bot::Autoplay bot;
  bot.Attach();
  Engine::FrameLoopHooks hooks;
  hooks.m_BeforeFrame = [&] { bot.Update(); };
  hooks.m_QuitRequested = [] { return Engine::Application::IsQuitRequested(); };
  // Ten seconds of the game: the start-up, the level's load, its first gates.
  Engine::FrameLoop(game.GetRuntime(), {.m_FixedFrameTime = 1.0 / 30.0, .m_MaxFrames = 300}, std::move(hooks)).Run();
  return 0;
}
