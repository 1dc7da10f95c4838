#pragma once

#include <string>

#include "engine/core/Signal.h"

namespace Orvane::Engine {

// Application-level notifications: quitting and the platform's low-memory warning. The quit and
// failure state and the listeners are the current runtime's; a quit asked for by a signal is
// the whole process's.
class Application {
 public:
  // Raised once, when the application quits (window closed, --levels reached, a quit request).
  static Signal<>& Quitting();
  static Signal<>& LowMemory();
  // Raised with true when the application goes to the background or its window loses the
  // focus (the platform may end it there without a word, so the game saves), with false when
  // it comes back.
  static Signal<bool>& Paused();
  // Asks the main loop to stop after the current frame.
  static void RequestQuit();
  // The same from a signal handler (SIGINT, SIGTERM): async-signal-safe, sets one lock-free
  // atomic flag that every runtime of the process reads.
  static void RequestQuitFromSignal();
  // This runtime asked to quit (or failed), or a signal asked the process to.
  static bool IsQuitRequested();
  // Asks the main loop to stop because the game cannot go on (a level that does not load);
  // the program then exits non-zero with `reason` as its last line. The first reason stays.
  static void Fail(std::string reason);
  static bool HasFailed();
  static const std::string& FailureReason();
  // Raises Quitting (once) — the main loop calls this as it stops.
  static void NotifyQuit();
  // Forgets a quit, the current runtime's and a signalled one (a new run in the same process:
  // tests).
  static void Reset();
};

}  // namespace Orvane::Engine
