#include "engine/services/Application.h"

namespace Orvane::Engine {

namespace {
bool g_QuitRequested = false;
bool g_QuitNotified = false;
}  // namespace

Signal<>& Application::Quitting() {
  static Signal<> signal;
  return signal;
}

Signal<>& Application::LowMemory() {
  static Signal<> signal;
  return signal;
}

void Application::RequestQuit() { g_QuitRequested = true; }
bool Application::IsQuitRequested() { return g_QuitRequested; }

void Application::NotifyQuit() {
  if (g_QuitNotified) return;
  g_QuitNotified = true;
  Quitting().Raise();
}

void Application::Reset() {
  g_QuitRequested = false;
  g_QuitNotified = false;
}

}  // namespace Orvane::Engine
