// The remote configuration's numbers as they reach the game: each input is a remote text, with
// which the game boots and the bot plays 600 frames headless. Whatever the numbers, no frame of
// play may take longer than 100 ms (a frame that loads or unloads a scene is the loader's, not
// the numbers', and is left out), so a frame always ends and a signal is always heard. The time
// is checked by the fuzzer only: the tests' replay of the corpus plays the same frames without
// timing them, since a test never depends on the machine's speed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "fuzz/FuzzSupport.h"
#include "game/bot/Autoplay.h"

namespace {
constexpr int FRAMES = 600;
constexpr double MOST_MILLISECONDS = 100.0;
#if defined(ORVANE_LIBFUZZER)
constexpr bool TIMED = true;
#else
constexpr bool TIMED = false;
#endif
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  using Clock = std::chrono::steady_clock;
  Boot::GameBootstrap::Options options = Fuzz::GameOptions();
  options.m_RemoteConfigText = std::string(Fuzz::Text(data, size));
  options.m_RemoteConfigOrigin = "fuzz";
  Boot::GameBootstrap game(std::move(options));
  std::string error;
  if (!game.Start(error)) return 0;
  auto scope = game.Enter();
  Bot::Autoplay bot;
  bot.Attach();
  Engine::SceneManager& scenes = game.GetRuntime().Scenes();
  Clock::time_point start;
  bool loading = false;
  int frame = 0;
  Engine::FrameLoopHooks hooks;
  hooks.m_BeforeFrame = [&] {
    bot.Update();
    loading = scenes.HasPendingOperations();
    start = Clock::now();
  };
  hooks.m_AfterFrame = [&] {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    loading = loading || scenes.HasPendingOperations();
    if (++frame > 1 && !loading && ms > MOST_MILLISECONDS && TIMED) {
      std::fprintf(stderr, "remote_play: frame %d took %.1f ms (more than %.0f)\n", frame, ms, MOST_MILLISECONDS);
      __builtin_trap();
    }
  };
  hooks.m_QuitRequested = [] { return Engine::Application::IsQuitRequested(); };
  Engine::FrameLoop(game.GetRuntime(), {.m_FixedFrameTime = 1.0 / 60.0, .m_MaxFrames = FRAMES}, std::move(hooks)).Run();
  return 0;
}
