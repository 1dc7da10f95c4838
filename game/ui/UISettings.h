#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "game/core/SingletonDataAsset.h"

namespace Orvane::Core::Settings {

// The interface's building blocks as templates, for whoever lays out new screens; nothing in
// the running game reads them.
class UISettings : public Utilities::SingletonDataAsset<UISettings> {
 public:
  Engine::TemplateRef m_ButtonBox;
  Engine::TemplateRef m_ButtonCircle;
  Engine::TemplateRef m_CurrencyBar;
  Engine::TemplateRef m_StaticLevelBar;
  Engine::TemplateRef m_SettingsBar;
  Engine::TemplateRef m_Tutorial;

  static void Describe(Engine::Schema<UISettings>& s);
};

}  // namespace Orvane::Core::Settings
