/*
 * Binds the sound switch and the nine clip names to their fields in the settings asset; there is
 * no behaviour here, only data.
 */
#include "game/ui/HapticSettings.h"

#include "engine/assets/Schema.h"

namespace Orvane::Core::Settings {

// A new kind of pulse needs a line here as well as a member, or the asset cannot set its clip.
void HapticSettings::Describe(Engine::Schema<HapticSettings>& s) {
  s.Field("m_EditorSoundActive", &HapticSettings::m_EditorSoundActive);
  s.Field("m_SelectionSound", &HapticSettings::m_SelectionSound);
  s.Field("m_HeavySound", &HapticSettings::m_HeavySound);
  s.Field("m_MediumSound", &HapticSettings::m_MediumSound);
  s.Field("m_LightSound", &HapticSettings::m_LightSound);
  s.Field("m_RigidSound", &HapticSettings::m_RigidSound);
  s.Field("m_SoftSound", &HapticSettings::m_SoftSound);
  s.Field("m_SuccessSound", &HapticSettings::m_SuccessSound);
  s.Field("m_WarningSound", &HapticSettings::m_WarningSound);
  s.Field("m_FailSound", &HapticSettings::m_FailSound);
}

}  // namespace Orvane::Core::Settings
