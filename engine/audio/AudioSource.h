#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

class AudioClip;
class AudioSystem;

// A sound source on a scene object: plays one clip at a time on its runtime's mixer
// (AudioSystem). The fields are read by Play(); SetVolume and SetPitch also change the sound
// playing. Without an AudioSystem in its runtime it is plain data and never plays.
//
// In data: {"type": "AudioSource", "m_Clip": "coin", "m_Volume": 0.8, "m_Pitch": 1.2,
// "m_Loop": false, "m_PlayOnStart": false, "m_TimeSamples": 0, "m_OutputGroup": "SFX"}.
class AudioSource : public Component {
 public:
  // The clip's asset name in the sounds folder ("coin" for sounds/coin.wav).
  std::string m_Clip;
  // Sample to start at (the clip's own samples); -1 for the last one. Backward play from 0
  // starts at the last sample.
  int32_t m_TimeSamples = 0;
  float m_Volume = 1.0f;
  // Playback rate: 2 an octave up at half the length, negative backwards.
  float m_Pitch = 1.0f;
  bool m_Loop = false;
  // Plays by itself when the source starts (OnStart).
  bool m_PlayOnStart = false;
  // Mixer group ("Music", "SFX", "UI"); empty for the mixer's default group.
  std::string m_OutputGroup;

  static void Describe(Schema<AudioSource>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnStart() override;
  // A disabled or destroyed source falls silent.
  void OnDisable() override;

  // Starts the clip from m_TimeSamples, ending what this source played before. Nothing when
  // there is no clip or no free voice (IsPlaying() then stays false).
  void Play();
  void Stop();
  // Whether this source's sound plays (on the game's clock: a clip that does not loop ends
  // after its length over the pitch).
  bool IsPlaying() const;
  // Plays `clip` once more on top of what this source plays, with its pitch and group and
  // m_Volume * volumeScale; not stopped by Stop(). False when it could not play.
  bool PlayOneShot(std::string_view clip, float volumeScale = 1.0f);
  void SetVolume(float volume);
  void SetPitch(float pitch);
  // The sample the sound is at now, or -1 when it does not play.
  int32_t TimeSamples() const;

  // The clip Play() plays: one given by SetClip, else the one m_Clip names (null when none).
  std::shared_ptr<const AudioClip> Clip();
  // Plays a clip made in code instead of m_Clip; null goes back to m_Clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // A temporary object named "One Shot Audio" at `position` (the active scene) whose source
  // plays `clip` once and which is destroyed when the sound has ended. Null, with nothing
  // made, when there is no audio, no such clip or no free voice. The pointer is for this call.
  static AudioSource* PlayClipAtPoint(std::string_view clip, const Vector3& position, float volume = 1.0f,
                                      float pitch = 1.0f, std::string_view group = {});

 private:
  VoiceParams Params(AudioSystem& system) const;
  VoiceHandle m_Voice;
  std::shared_ptr<const AudioClip> m_Custom;
  std::shared_ptr<const AudioClip> m_Resolved;
  std::string m_ResolvedFrom;
};

}  // namespace Orvane::Engine
