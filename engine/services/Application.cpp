#include "engine/services/Application.h"

namespace Orvane::Engine {

namespace {
bool g_QuitRequested = false;
bool g_QuitNotified = false;
std::string g_FailureReason;
bool g_Failed = false;
}  // namespace

void Application::Fail(std::string reason) {
  if (!g_Failed) g_FailureReason = std::move(reason);
  g_Failed = true;
  g_QuitRequested = true;
}
bool Application::HasFailed() { return g_Failed; }
const std::string& Application::FailureReason() { return g_FailureReason; }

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
  g_Failed = false;
  g_FailureReason.clear();
}

}  // namespace Orvane::Engine
