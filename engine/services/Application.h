#pragma once

#include "engine/core/Signal.h"

namespace Orvane::Engine {

// Application-level notifications: quitting and the platform's low-memory warning.
class Application {
 public:
  // Raised once, when the application quits (window closed, --levels reached, a quit request).
  static Signal<>& Quitting();
  static Signal<>& LowMemory();
  // Asks the main loop to stop after the current frame.
  static void RequestQuit();
  static bool IsQuitRequested();
  // Raises Quitting (once) — the main loop calls this as it stops.
  static void NotifyQuit();
  // Forgets a quit (a new run in the same process: tests).
  static void Reset();
};

}  // namespace Orvane::Engine
