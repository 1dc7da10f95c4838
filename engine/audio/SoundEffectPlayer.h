#pragma once

#include "engine/feedback/SoundEffectEvent.h"

namespace Orvane::Engine {

class AudioSystem;

// Answers SoundEffectEvent on an AudioSystem's mixer: the event's clip (by asset name), volume,
// pitch (negative backwards, from the last sample unless a start sample is given), loop and
// group become one voice, with no scene object; the handle is the voice's, and stopping it
// ends that voice. A looped sound plays until stopped. The event's position is not used: the
// mixer is flat. The AudioSystem makes one and keeps it listening while it lives.
class SoundEffectPlayer : public SoundEffectListener {
 public:
  explicit SoundEffectPlayer(AudioSystem& system) : m_System(system) {}

  // An empty handle when the clip is unknown or no voice is free. Allocates nothing once the
  // clip and group names have been met.
  SoundEffectHandle OnSoundEffect(const SoundEffectEvent& event) override;
  void OnStopSoundEffect(SoundEffectHandle handle) override;
  // Whether the sound behind `handle` still plays.
  bool IsPlaying(SoundEffectHandle handle) const;

 private:
  AudioSystem& m_System;
};

}  // namespace Orvane::Engine
