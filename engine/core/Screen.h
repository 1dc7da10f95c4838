#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Size and density of the screen (the window, or a made-up one when headless). Screen
// coordinates are pixels with the origin at the bottom-left, x right and y up; window systems
// such as SDL count y down from the top, which FromTopLeft converts.
class Screen {
 public:
  static int Width() { return s_Width; }
  static int Height() { return s_Height; }
  static float Dpi() { return s_Dpi; }
  // Sizes and densities that are not positive are refused with a log line.
  static void Set(int width, int height, float dpi);
  // Screen position of a window pixel counted from the top-left corner, y down.
  static Vector2 FromTopLeft(Vector2 windowPixel) {
    return {windowPixel.x, static_cast<float>(s_Height) - windowPixel.y};
  }
  // The portrait window: 540 x 960 at 160 dpi.
  static void Reset() { s_Width = 540, s_Height = 960, s_Dpi = 160.0f; }

 private:
  static inline int s_Width = 540;
  static inline int s_Height = 960;
  static inline float s_Dpi = 160.0f;
};

}  // namespace Orvane::Engine
