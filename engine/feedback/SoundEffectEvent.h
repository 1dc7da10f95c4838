#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace Orvane::Engine {

struct SoundEffectEvent;

// A sound started in answer to a SoundEffectEvent, for stopping it later; empty when nothing
// played it.
struct SoundEffectHandle {
  uint32_t m_Id = 0;
  bool IsValid() const { return m_Id != 0; }
  friend bool operator==(const SoundEffectHandle&, const SoundEffectHandle&) = default;
};

// Whatever plays sound effects (the audio module) listens here.
class SoundEffectListener {
 public:
  virtual ~SoundEffectListener() = default;
  // Plays the sound if it can; returns its handle, or an empty one.
  virtual SoundEffectHandle OnSoundEffect(const SoundEffectEvent& event) = 0;
  virtual void OnStopSoundEffect(SoundEffectHandle handle) {}
};

// A request to play a sound effect, raised by feedbacks and by any other code that wants a
// sound without knowing the audio module. With no listener it does nothing. The strings are
// views: they must live through Trigger() only.
struct SoundEffectEvent {
  // Name of the sound clip asset.
  std::string_view m_Clip;
  // World position (for spatial sound; a flat mixer may ignore it).
  Vector3 m_Position{0.0f};
  float m_Volume = 1.0f;
  // Playback rate; negative plays backwards.
  float m_Pitch = 1.0f;
  bool m_Loop = false;
  // Mixer group to play through; empty for the default one.
  std::string_view m_Group;
  // First sample to play; -1 for the clip's last sample (backward play).
  int32_t m_StartSample = 0;

  // Hands the event to every listener, in the order they were added; returns the first valid
  // handle a listener gave. A listener removed meanwhile hears nothing more; one added
  // meanwhile hears from the next event. Allocates nothing.
  static SoundEffectHandle Trigger(const SoundEffectEvent& event);
  // Asks every listener to stop the sound behind `handle`.
  static void Stop(SoundEffectHandle handle);
  // A listener stays until removed (remove it before it dies); adding one twice adds it once.
  static void AddListener(SoundEffectListener* listener);
  static void RemoveListener(SoundEffectListener* listener);
  static size_t ListenerCount();
};

}  // namespace Orvane::Engine
