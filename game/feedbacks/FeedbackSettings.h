#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class AudioSource;
}

namespace Orvane::Feedbacks {

// Holds the runtime's sound and haptics to the player's two switches (the saved settings):
// while sound is off the mixer's master is muted and the sources it owns (the music) are
// stopped, so nothing reaches the mixer; they start again when sound comes back. While haptics
// are off the haptics service makes no request. Sits in the start-up scene and checks the
// switches every frame, so a change from the settings bar or a low-memory notice takes effect
// in the frame it was made.
class FeedbackSettings : public Engine::Component {
 public:
  // Looping sources that play whenever sound is on (they should not play on start).
  std::vector<Engine::Ref<Engine::AudioSource>> m_Music;

  static void Describe(Engine::Schema<FeedbackSettings>& s);
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  // The player's switches; on while there is no player record (tools, tests without a save).
  static bool IsSoundOn();
  static bool IsHapticOn();

 private:
  void Apply(bool soundOn, bool hapticOn);
  bool m_SoundOn = true;
  bool m_HapticOn = true;
  bool m_Applied = false;
};

}  // namespace Orvane::Feedbacks
