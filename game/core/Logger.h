#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TextTarget.h"

namespace Orvane::Core {

// The framework's tagged logger: "[Tag] message" lines to the engine log, also appended to an
// optional on-screen text (warnings and errors coloured when asked), plus the engine's
// exception reports shown on screen.
class Logger : public Engine::Component {
 public:
  Engine::Ref<Engine::Component> logText;  // a component with text (a label); optional
  bool enableTextColor = false;
  Engine::Color warningColor{1, 1, 1, 1};
  Engine::Color errorColor{1, 1, 1, 1};

  static Logger* Instance();
  static void Log(const std::string& tag, const std::string& message);
  static void LogWarning(const std::string& tag, const std::string& message);
  static void LogError(const std::string& tag, const std::string& message);

  void Initialize();
  void AddLogToText(const std::string& log);
  void AddWarningLogToText(const std::string& log);
  void AddErrorLogToText(const std::string& log);
  // "<color=#RRGGBBAA>text</color>"
  static std::string AddColorTags(const std::string& text, const Engine::Color& color);
  void EngineLogCallback(const std::string& condition, const std::string& stackTrace, Engine::LogType type);

  void OnCreate() override;
  void OnDestroy() override;

  static void Describe(Engine::Schema<Logger>& s);

 private:
  static std::string Line(const std::string& tag, const std::string& message);
  Engine::TextTarget* Text() const;
  // The current runtime's logger (each game has its own).
  static Engine::Ref<Logger>& Stored();
  int m_LogListener = 0;
};

}  // namespace Orvane::Core
