#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// An off-screen render system of 180 x 320 pixels over the render fixtures, with the game's
// shaders. Skips the test, with the reason, when no OpenGL 3.3 context can be made here.
class RenderFixture : public EngineFixture {
 protected:
  static constexpr int WIDTH = 180;
  static constexpr int HEIGHT = 320;

  RenderFixture();
  ~RenderFixture() override;
  void SetUp() override;

  static Engine::RenderSystem::Options TestOptions();
  // Runs one frame and reads the picture back.
  void Draw();
  // The pixel at screen position (x right, y up from the bottom), as read by the last Draw().
  Engine::Color PixelAt(int x, int y) const;
  Engine::Color PixelAt(const Engine::Vector3& screen) const {
    return PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // How many pixels of the rectangle (inclusive) are within `tolerance` of `color`.
  int CountNear(int x0, int y0, int x1, int y1, const Engine::Color& color, float tolerance) const;

  std::unique_ptr<Engine::RenderSystem> m_Render;
  std::vector<uint8_t> m_Pixels;
  int m_Width = 0, m_Height = 0;
};

// Loads the GL driver (through SDL's offscreen video driver) for the rest of the process.
void KeepGlDriverLoaded();

// Channel-wise closeness in 0..1 units (alpha ignored).
::testing::AssertionResult ColorNear(const Engine::Color& actual, const Engine::Color& expected, float tolerance);

}  // namespace Orvane::Testing
