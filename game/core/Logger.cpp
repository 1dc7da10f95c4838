/*
 * Writes tagged lines to the engine log and repeats them in an on-screen text when a Logger
 * exists. The static calls find that Logger through Instance, which remembers it per runtime. The
 * remembered Logger also listens to the engine log, from which it shows exception reports only.
 * Whichever of Instance and OnCreate comes first registers that listener.
 */
#include "game/core/Logger.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Orvane::Core {

void Logger::Describe(Engine::Schema<Logger>& s) {
  s.Field("logText", &Logger::logText);
  s.Field("enableTextColor", &Logger::enableTextColor);
  s.Field("warningColor", &Logger::warningColor);
  s.Field("errorColor", &Logger::errorColor);
}

namespace {
struct StoredLogger {
  Engine::Ref<Logger> m_Logger;
};
}  // namespace

Engine::Ref<Logger>& Logger::Stored() { return Engine::Runtime::CurrentState<StoredLogger>().m_Logger; }

Logger* Logger::Instance() {
  Engine::Ref<Logger>& instance = Stored();
  // The reference is tried first, so the scenes are searched only while no live Logger is
  // remembered.
  if (Logger* stored = instance.Get()) return stored;
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  if (!scenes) return nullptr;
  for (size_t i = 0; i < scenes->SceneCount(); ++i)
    if (Logger* found = scenes->GetSceneAt(i)->FindFirst<Logger>()) {
      instance = Engine::Ref<Logger>(found);
      // A Logger found by the search may not have had its OnCreate yet, and OnCreate will skip
      // Initialize once it is the stored one.
      found->Initialize();
      return found;
    }
  return nullptr;
}

void Logger::OnCreate() {
  Engine::Ref<Logger>& instance = Stored();
  if (!instance) {
    instance = Engine::Ref<Logger>(this);
    Initialize();
  } else if (instance.Get() != this) {
    // A second Logger only warns and registers no listener, so it does not show exception reports
    // as well.
    Engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
  }
}

void Logger::OnDestroy() {
  // The listener captures this object, so it must not stay registered after the object is gone.
  if (m_LogListener) Engine::Log::RemoveListener(m_LogListener);
  m_LogListener = 0;
}

void Logger::Initialize() {
  // A nonzero handle means the listener is registered; without this check a second call would show
  // each exception twice.
  if (m_LogListener) return;
  m_LogListener =
      Engine::Log::AddListener([this](const std::string& condition, const std::string& stackTrace,
                                      Engine::LogType type) { EngineLogCallback(condition, stackTrace, type); });
}

std::string Logger::Line(const std::string& tag, const std::string& message) { return "[" + tag + "] " + message; }

void Logger::Log(const std::string& tag, const std::string& message) {
  const std::string line = Line(tag, message);
  // The engine log comes first and does not depend on a Logger being present.
  Engine::Log::Info(line);
  if (Logger* logger = Instance()) logger->AddLogToText(line);
}

void Logger::LogWarning(const std::string& tag, const std::string& message) {
  const std::string line = Line(tag, message);
  Engine::Log::Warning(line);
  if (Logger* logger = Instance()) logger->AddWarningLogToText(line);
}

void Logger::LogError(const std::string& tag, const std::string& message) {
  const std::string line = Line(tag, message);
  Engine::Log::Error(line);
  if (Logger* logger = Instance()) logger->AddErrorLogToText(line);
}

// Null when the reference is empty or its component cannot show text; the line is then left off
// the screen.
Engine::TextTarget* Logger::Text() const { return dynamic_cast<Engine::TextTarget*>(logText.Get()); }

void Logger::AddLogToText(const std::string& log) {
  if (Engine::TextTarget* text = Text()) text->SetText(text->Text() + "\n" + log);
}

void Logger::AddWarningLogToText(const std::string& log) {
  if (!Text()) return;
  AddLogToText(enableTextColor ? AddColorTags(log, warningColor) : log);
}

void Logger::AddErrorLogToText(const std::string& log) {
  AddLogToText(enableTextColor ? AddColorTags(log, errorColor) : log);
}

std::string Logger::AddColorTags(const std::string& text, const Engine::Color& color) {
  // Channels are clamped to 0 to 1 before scaling, so each fits two hex digits: 0.5 becomes 127.5,
  // rounds to 128 and prints as 80.
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Eight digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                channel(color.a));
  return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

void Logger::EngineLogCallback(const std::string& condition, const std::string& stackTrace, Engine::LogType type) {
  // Only exception reports: the lines of Log/LogWarning/LogError are on screen already.
  if (type != Engine::LogType::Exception) return;
  std::string trace = stackTrace;
  // The last character of the trace is dropped; the check is needed because pop_back on an empty
  // string is undefined.
  if (!trace.empty()) trace.pop_back();
  AddErrorLogToText(condition + "\n" + trace);
}

}  // namespace Orvane::Core
