/*
 * Gives render tests an off-screen RenderSystem and ways to look at the picture it draws. SetUp()
 * creates the system and adds it to the runtime; Draw() then runs one frame and copies the picture
 * into m_Pixels, which PixelAt() and CountNear() read. Those two see only the last Draw(), so a
 * change to the scene shows up in them only after another one.
 */
#include "tests/engine/render/RenderFixture.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/render/RenderComponents.h"

namespace Orvane::Testing {

using namespace Engine;

void KeepGlDriverLoaded() {
  // The GL driver stays loaded until the process ends, so leak checking at exit finds its
  // allocations still referenced instead of reporting them from a library already unloaded.
  static const bool loaded = [] {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts video initialisations and library loads, and these two are not paired with a quit
    // or unload, so a RenderSystem coming and going cannot bring the count to zero.
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
  }();
  (void)loaded;
}

RenderFixture::RenderFixture() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
  RegisterRenderComponents();
}

RenderFixture::~RenderFixture() {
  // Reset by hand because members are destroyed only after this body, which would be after
  // Screen::Reset().
  m_Render.reset();
  Screen::Reset();
}

RenderSystem::Options RenderFixture::TestOptions() {
  RenderSystem::Options options;
  options.m_Width = WIDTH;
  options.m_Height = HEIGHT;
  options.m_VideoDriver = "offscreen";
  // ORVANE_TEST_GLES: the same tests on an OpenGL ES 3.0 context, the web build's GL.
  options.m_Gles = std::getenv("ORVANE_TEST_GLES") != nullptr;
  options.m_MaxFps = 0;
  options.m_ShaderFolder = std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "shaders";
  return options;
}

void RenderFixture::SetUp() {
  KeepGlDriverLoaded();
  std::string error;
  m_Render = RenderSystem::CreateOffscreen(TestOptions(), error);
  // GTEST_SKIP() returns from this function only, so no null system is added, but a derived
  // SetUp() must test IsSkipped() before it uses m_Render.
  if (!m_Render) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
  m_Runtime->AddSystem(m_Render.get());
}

void RenderFixture::Draw() {
  Frames(1);
  ASSERT_TRUE(m_Render->ReadPixels(m_Pixels, m_Width, m_Height));
}

Color RenderFixture::PixelAt(int x, int y) const {
  x = std::clamp(x, 0, m_Width - 1);
  y = std::clamp(y, 0, m_Height - 1);
  // Rows are stored top first while y counts from the bottom: at 180 x 320, pixel (10, 0) is in
  // row 319, at byte (319 * 180 + 10) * 4 = 229720.
  const size_t i = (static_cast<size_t>(m_Height - 1 - y) * m_Width + x) * 4;
  return Color(m_Pixels[i] / 255.0f, m_Pixels[i + 1] / 255.0f, m_Pixels[i + 2] / 255.0f, m_Pixels[i + 3] / 255.0f);
}

// PixelAt() clamps, so a rectangle reaching past the picture counts its edge pixels again.
int RenderFixture::CountNear(int x0, int y0, int x1, int y1, const Color& color, float tolerance) const {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Color c = PixelAt(x, y);
      if (std::fabs(c.r - color.r) <= tolerance && std::fabs(c.g - color.g) <= tolerance &&
          std::fabs(c.b - color.b) <= tolerance)
        ++count;
    }
  return count;
}

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
  const float d =
      std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") differs from (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ") by " << d;
}

}  // namespace Orvane::Testing
