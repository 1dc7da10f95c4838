// Renders the fixture scene RenderScene once and writes it as a PNG, in a window (--window) or
// off-screen (--offscreen, SDL's offscreen driver). The window test runs it under Xvfb and
// compares its picture with the off-screen one. Exit code 77: no OpenGL 3.3 context here.
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonSceneSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EventPump.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

using namespace Orvane::Engine;

// Under the sanitizers: SDL's X11 back end leaves D-Bus's connection data to the process's end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "--window") != 0 && std::strcmp(argv[1], "--offscreen") != 0)) {
    std::fprintf(stderr, "usage: render_snapshot --window|--offscreen FILE.png\n");
    return 2;
  }
  const bool windowed = std::strcmp(argv[1], "--window") == 0;
  Resources::SetRoot(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets");
  RegisterRenderComponents();
  Runtime runtime;
  JsonSceneSource source;
  runtime.Scenes().SetSource(&source);

  RenderSystem::Options options;
  options.m_Width = 180;
  options.m_Height = 320;
  options.m_MaxFps = 0;
  options.m_VSync = false;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "shaders";
  if (!windowed) options.m_VideoDriver = "offscreen";
  std::string error;
  auto render = windowed ? RenderSystem::CreateWindowed(options, error) : RenderSystem::CreateOffscreen(options, error);
  if (!render) {
    std::fprintf(stderr, "render_snapshot: %s\n", error.c_str());
    return 77;
  }
  // Holds video and the GL driver to the end, so leak checking at exit finds the driver's
  // allocations still referenced instead of reporting them from a library already unloaded.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_LoadLibrary(nullptr);
  runtime.AddSystem(render.get());
  if (!runtime.Scenes().LoadSceneNow("RenderScene")) return 1;
  EventPump pump;
  bool saved = false;
  FrameLoop loop(runtime, {.m_FixedFrameTime = 1.0 / 60.0, .m_MaxFrames = 1},
                 {.m_PollEvents = [&] { pump.Poll(); },
                  .m_AfterFrame =
                      [&] {
                        saved = render->SaveScreenshot(argv[2]);
                        render->Present();
                      }});
  loop.Run();
  if (!saved) return 1;
  std::printf("%s\n", render->VideoDriver().c_str());
  return 0;
}
