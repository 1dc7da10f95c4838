/*
 * Keeps the screen's size and density per runtime, or per thread outside any runtime, and replaces
 * all three values together once they pass the checks.
 */
#include "engine/core/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

Screen::State& Screen::Current() { return Runtime::CurrentState<State>(); }

void Screen::Set(int width, int height, float dpi) {
  // Written as !(dpi > 0) so that NaN, which fails every ordering comparison, is refused too;
  // isfinite then catches infinity.
  if (width <= 0 || height <= 0 || !(dpi > 0.0f) || !std::isfinite(dpi)) {
    Log::Warning("Screen::Set: refused " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                 std::to_string(dpi) + " dpi; keeping " + std::to_string(Width()) + " x " + std::to_string(Height()));
    return;
  }
  Current() = State{width, height, dpi};
}

}  // namespace Orvane::Engine
