#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class UiText;
}  // namespace Orvane::Engine

namespace Orvane::UI {

// The level's number: m_Prefix and the saved level index + 1, written each time it is enabled.
class LevelBar : public Engine::Component {
 public:
  Engine::Ref<Engine::UiText> m_LevelText;
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedback;
  std::string m_Prefix = "Level ";

  static void Describe(Engine::Schema<LevelBar>& s);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Orvane::UI
