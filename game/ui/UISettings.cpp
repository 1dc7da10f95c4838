/*
 * Ties each template reference to its name in the schema; a template added to the class needs its
 * own line here to be described.
 */
#include "game/ui/UISettings.h"

#include "engine/assets/Schema.h"

namespace Orvane::Core::Settings {

void UISettings::Describe(Engine::Schema<UISettings>& s) {
  s.Field("m_ButtonBox", &UISettings::m_ButtonBox);
  s.Field("m_ButtonCircle", &UISettings::m_ButtonCircle);
  s.Field("m_CurrencyBar", &UISettings::m_CurrencyBar);
  s.Field("m_StaticLevelBar", &UISettings::m_StaticLevelBar);
  s.Field("m_SettingsBar", &UISettings::m_SettingsBar);
  s.Field("m_Tutorial", &UISettings::m_Tutorial);
}

}  // namespace Orvane::Core::Settings
