#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

class AudioClip;
class AudioClipCache;
class AudioSource;
class Object;
class SoundEffectPlayer;

// The audio of one runtime: SDL's audio device, our mixer over it, the clip cache of the
// sounds folder, the mixer groups, and the listener that answers SoundEffectEvent. Joins the
// runtime's systems when made and leaves when destroyed; one per runtime, kept for the
// runtime's life or shorter.
//
// The device: the driver the options name, else SDL's choice (SDL_AUDIODRIVER, e.g. "disk"
// with SDL_DISKAUDIOFILE, which writes the mixed samples to a file). When it cannot open, the
// system says so once and plays on SDL's "dummy" driver, which keeps time and is heard by no
// one. Without any device (none could open, or the options ask for none) the mixer only keeps
// its voices on the game's clock: sources, one-shots and the listener behave the same, nothing
// is mixed and no audio thread runs.
//
// Each frame (BeginFrame) the mixer's voices move on by the frame's unscaled time, and the
// one-shot objects whose sound ended are destroyed (at the end of that frame).
class AudioSystem : public RuntimeSystem {
 public:
  struct Options {
    // SDL audio driver ("alsa", "pulseaudio", "disk", "dummy"); empty for SDL's choice.
    std::string m_Driver;
    // False: open no device at all (see above).
    bool m_OpenDevice = true;
    // Asked of the device; the device's own rate is taken when it differs.
    int32_t m_SampleRate = 48000;
    // Frames per callback: about 11 ms at 48 kHz.
    int32_t m_BufferFrames = 512;
    int32_t m_Voices = Mixer::MAX_VOICES;
    // Empty: <resources>/sounds.
    std::filesystem::path m_SoundsFolder;
    // Empty: Mixer.json in the sounds folder.
    std::filesystem::path m_SettingsFile;
  };

  explicit AudioSystem(Runtime& runtime);
  AudioSystem(Runtime& runtime, Options options);
  // Closes the device (its callback has ended when this returns) and leaves the runtime.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current runtime's audio, or null.
  static AudioSystem* Current();
  // The audio of the runtime `object` lives in, or null.
  static AudioSystem* Of(const Object& object);
  static AudioSystem* Of(Runtime& runtime);

  void BeginFrame() override;

  bool HasDevice() const { return m_Device != 0; }
  // The SDL driver the device runs on; empty without a device.
  const std::string& Driver() const { return m_Driver; }
  int32_t SampleRate() const { return m_Mixer->SampleRate(); }
  Mixer& GetMixer() { return *m_Mixer; }
  AudioClipCache& Clips() { return *m_Clips; }
  // The clip of the sounds folder named `name` ("coin"), or null (logged once per name).
  std::shared_ptr<const AudioClip> Clip(std::string_view name);
  SoundEffectPlayer& SoundEffects() { return *m_SoundEffects; }

  // The mixer group named `name`; the default group for an empty or unknown name (an unknown
  // one is warned about once).
  int GroupIndex(std::string_view name);
  const std::vector<MixerGroupSettings>& Groups() const { return m_Settings.m_Groups; }
  // Sets a group's volume, or the master's for "Master"; false for an unknown name.
  bool SetGroupVolume(std::string_view name, float volume);
  float GroupVolume(std::string_view name) const;
  // The player's sound switch: while muted the master is silent; its volume is kept.
  void SetMuted(bool muted);
  bool IsMuted() const { return m_Muted; }
  // While paused the device stops asking for samples (the game in the background).
  void SetPaused(bool paused);

  // Destroys `source`'s object once its sound has ended (AudioSource::PlayClipAtPoint).
  void DestroyWhenDone(AudioSource& source);

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);
  bool OpenDevice();
  void CloseDevice();
  void ApplyMaster();

  Runtime* m_Runtime = nullptr;
  Options m_Options;
  uint32_t m_Device = 0;
  bool m_SubsystemUp = false;
  std::string m_Driver;
  MixerSettings m_Settings;
  std::unique_ptr<Mixer> m_Mixer;
  std::unique_ptr<AudioClipCache> m_Clips;
  std::unique_ptr<SoundEffectPlayer> m_SoundEffects;
  std::vector<Ref<AudioSource>> m_OneShots;
  std::vector<std::string> m_UnknownGroups;
  bool m_Muted = false;
};

}  // namespace Orvane::Engine
