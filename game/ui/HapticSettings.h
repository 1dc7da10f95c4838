#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "game/core/SingletonDataAsset.h"

namespace Orvane::Core::Settings {

// A sound clip (by name in assets/sounds) for each kind of haptic pulse, to hear on a machine
// that cannot vibrate; the running game plays none of them.
class HapticSettings : public Utilities::SingletonDataAsset<HapticSettings> {
 public:
  bool m_EditorSoundActive = false;
  std::string m_SelectionSound;
  std::string m_HeavySound;
  std::string m_MediumSound;
  std::string m_LightSound;
  std::string m_RigidSound;
  std::string m_SoftSound;
  std::string m_SuccessSound;
  std::string m_WarningSound;
  std::string m_FailSound;

  static void Describe(Engine::Schema<HapticSettings>& s);
};

}  // namespace Orvane::Core::Settings
