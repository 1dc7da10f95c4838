#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Size and density of the screen (the window, or a made-up one when headless). Screen
// coordinates are pixels with the origin at the bottom-left, x right and y up; window systems
// such as SDL count y down from the top, which FromTopLeft converts. Each runtime has its own
// screen (its window's); these calls reach the current runtime's.
class Screen {
 public:
  static int Width() { return Current().m_Width; }
  static int Height() { return Current().m_Height; }
  static float Dpi() { return Current().m_Dpi; }
  // Sizes and densities that are not positive are refused with a log line.
  static void Set(int width, int height, float dpi);
  // Screen position of a window pixel counted from the top-left corner, y down.
  static Vector2 FromTopLeft(Vector2 windowPixel) {
    return {windowPixel.x, static_cast<float>(Height()) - windowPixel.y};
  }
  // The portrait window: 540 x 960 at 160 dpi.
  static void Reset() { Current() = State{}; }

 private:
  // One runtime's screen.
  struct State {
    int m_Width = 540;
    int m_Height = 960;
    float m_Dpi = 160.0f;
  };
  static State& Current();
};

}  // namespace Orvane::Engine
