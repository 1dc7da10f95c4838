// The interface toolkit's demo: a scene of tests/fixtures/ui (UiDemo by default: a top bar, a
// panel with a radial meter and upgrade buttons, a big button, a coin burst) in a window or
// off screen, for looking at the interface and taking its picture.
//
//   ui_demo [--offscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--size W H]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistry.h"

using namespace Orvane;

// Exits with 2 for bad arguments, 77 when no renderer can be created, 1 when the scene does not
// load or the screenshot fails, and 0 otherwise.
int main(int argc, char** argv) {
  bool offscreen = false;
  int frames = 0, width = 540, height = 960;
  std::string scene = "UiDemo", screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--offscreen") {
      // Options that take a value also check that one follows, so a trailing "--frames" falls
      // through to the usage message instead of reading past argv.
      offscreen = true;
    } else if (arg == "--scene" && i + 1 < argc) {
      scene = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--size" && i + 2 < argc) {
      width = std::atoi(argv[++i]);
      height = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: ui_demo [--offscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--size W H]\n");
      return 2;
    }
  }
  // Off screen there is no window to close, so a missing or non-positive count becomes 30 frames.
  if (offscreen && frames <= 0) frames = 30;
  // The root is set before the runtime and the scene source are made, because both read the
  // resource folder on construction.
  Engine::Resources::SetRoot(std::filesystem::path(ORVANE_FIXTURES_DIR) / "ui");
  Engine::RegisterRenderComponents();
  Engine::RegisterUiComponents();
  Engine::Runtime runtime;
  Engine::JsonSceneSource source;
  runtime.Scenes().SetSource(&source);
  Engine::InputSystem input;
  runtime.AddSystem(&input);
  Engine::UiRegistry::Current().Sprites().SetFolder(std::filesystem::path(ORVANE_ASSETS_DIR) / "sprites");

  Engine::RenderSystem::Options options;
  options.m_Title = "Orvane interface demo";
  options.m_Width = width;
  options.m_Height = height;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_ASSETS_DIR) / "shaders";
  if (offscreen) options.m_MaxFps = 0;
  std::string error;
  auto render = offscreen ? Engine::RenderSystem::CreateOffscreen(options, error)
                          : Engine::RenderSystem::CreateWindowed(options, error);
  if (!render) {
    std::fprintf(stderr, "ui_demo: %s\n", error.c_str());
    return 77;
  }
  runtime.AddSystem(render.get());
  // Loading waits until the component types are registered, the source is set and the renderer is
  // added, since the scene is built from all of these.
  if (!runtime.Scenes().LoadSceneNow(scene)) {
    std::fprintf(stderr, "ui_demo: cannot load the scene %s\n", scene.c_str());
    return 1;
  }

  // A fixed step makes off-screen pictures independent of machine speed: the default 30 frames at
  // 1/60 s cover half a second of scene time.
  Engine::FrameLoopSettings settings{.m_FixedFrameTime = offscreen ? 1.0 / 60.0 : 0.0, .m_MaxFrames = frames};
  // An off-screen run has no window that could hold the focus, so losing it must not pause the
  // loop.
  Engine::EventPump pump(Engine::EventPump::Options{.m_PauseOnFocusLoss = !offscreen});
  bool failed = false;
  Engine::FrameLoop loop(runtime, settings);
  Engine::FrameLoopHooks& hooks = loop.Hooks();
  hooks.m_PollEvents = [&] { pump.Poll(); };
  hooks.m_IsPaused = [&] { return pump.IsPaused(); };
  hooks.m_QuitRequested = [] { return Engine::Application::IsQuitRequested(); };
  // The lambdas capture locals by reference, so pump, render and the flags have to outlive
  // loop.Run().
  hooks.m_AfterFrame = [&] {
    // Only the frame whose number equals the requested count is saved, and before Present hands it
    // over. A failed save does not stop the loop; it only changes the exit code.
    if (loop.Frames() == frames && !screenshot.empty()) failed = !render->SaveScreenshot(screenshot);
    render->Present();
  };
  loop.Run();
  const Engine::RenderStats& stats = render->LastFrameStats();
  std::printf("ui_demo: %d draw calls, %d of them the overlay's, %d quads\n", stats.m_DrawCalls,
              stats.m_OverlayDrawCalls, stats.m_OverlayQuads);
  return failed ? 1 : 0;
}
