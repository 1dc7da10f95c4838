#include "engine/core/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Orvane::Engine {

void Screen::Set(int width, int height, float dpi) {
  if (width <= 0 || height <= 0 || !(dpi > 0.0f) || !std::isfinite(dpi)) {
    Log::Warning("Screen::Set: refused " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                 std::to_string(dpi) + " dpi; keeping " + std::to_string(s_Width) + " x " + std::to_string(s_Height));
    return;
  }
  s_Width = width;
  s_Height = height;
  s_Dpi = dpi;
}

}  // namespace Orvane::Engine
