/*
 * Gives a runtime its sound: an SDL device whose callback pulls samples from the mixer, while
 * BeginFrame moves the mixer's voices on by game time. Construction order matters: the device is
 * opened paused to learn its rate, the mixer and clip cache are built for that rate, and the
 * device is unpaused last. Destruction closes the device first, while the mixer still exists.
 * Sources find their system through the runtime's AudioState, which a second system for the same
 * runtime does not enter. Groups have names here and are passed to the mixer as indices into the
 * settings' list.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/SoundEffectEvent.h"

namespace Orvane::Engine {

namespace {
// What Of and Current read. The pointer is null until a system has registered, and again once that
// system is destroyed.
struct AudioState {
  AudioSystem* m_System = nullptr;
};

constexpr const char* DUMMY = "dummy";

// Starts SDL's audio with `driver` (empty: SDL's choice). A named driver goes through the hint
// SDL reads at start-up, put back afterwards so it outlives nothing.
bool StartSubsystem(const std::string& driver) {
  // Override priority lets the named driver win even when SDL_AUDIODRIVER is set in the
  // environment; a hint of normal priority would lose to it.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return up;
}
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : AudioSystem(runtime, Options{}) {}

AudioSystem::AudioSystem(Runtime& runtime, Options options) : m_Options(std::move(options)) {
  const std::filesystem::path folder =
      m_Options.m_SoundsFolder.empty() ? Resources::Root() / "sounds" : m_Options.m_SoundsFolder;
  const std::filesystem::path settingsFile =
      m_Options.m_SettingsFile.empty() ? folder / "Mixer.json" : m_Options.m_SettingsFile;
  m_Settings = MixerSettings::Load(settingsFile);
  // The clamp also matters without a device, when this rate is used as it stands: a rate of 0 in
  // the options becomes 8000.
  m_Options.m_SampleRate = std::clamp(m_Options.m_SampleRate, 8000, 192000);

  AudioState& state = runtime.State<AudioState>();
  const bool second = state.m_System != nullptr;
  if (second) Log::Error("A second AudioSystem was made for a runtime that has one; it stays silent and idle");
  // The device opens paused, and takes the rate it runs at into the options.
  if (m_Options.m_OpenDevice && !second) OpenDevice();
  // Made after OpenDevice because that call stores the device's real rate in the options: if 48000
  // was asked for and the device runs at 44100, the mixer and the cache both get 44100.
  m_Mixer = std::make_unique<Mixer>(Mixer::Settings{m_Options.m_SampleRate, m_Options.m_Voices});
  // With no output the volumes set below are just stored, not queued as commands. SetPaused(false)
  // at the end copies them to the mixing side in one go.
  m_Mixer->SetHasOutput(false);
  for (size_t i = 0; i < m_Settings.m_Groups.size(); ++i)
    m_Mixer->SetGroupVolume(static_cast<int>(i), m_Settings.m_Groups[i].m_Volume);
  ApplyMaster();
  m_Clips = std::make_unique<AudioClipCache>(folder, m_Options.m_SampleRate);
  m_SoundEffects = std::make_unique<SoundEffectPlayer>(*this);
  m_OneShots.reserve(Mixer::MAX_VOICES);
  // Leaves m_Runtime null, which tells the destructor that there is no listener, system entry or
  // state to take back.
  if (second) return;

  m_Runtime = &runtime;
  state.m_System = this;
  runtime.AddSystem(this);
  {
    const Runtime::Scope scope(runtime);
    SoundEffectEvent::AddListener(m_SoundEffects.get());
  }
  // The callback starts only now that the mixer it calls exists.
  SetPaused(false);
}

AudioSystem::~AudioSystem() {
  // Has to come first: the callback uses m_Mixer and clip data, which are destroyed with the
  // members after this body.
  CloseDevice();
  if (!m_Runtime) return;
  const Runtime::Scope scope(*m_Runtime);
  SoundEffectEvent::RemoveListener(m_SoundEffects.get());
  m_Runtime->RemoveSystem(this);
  if (AudioState& state = m_Runtime->State<AudioState>(); state.m_System == this) state.m_System = nullptr;
}

AudioSystem* AudioSystem::Current() { return Runtime::CurrentState<AudioState>().m_System; }

AudioSystem* AudioSystem::Of(Runtime& runtime) { return runtime.State<AudioState>().m_System; }

AudioSystem* AudioSystem::Of(const Object& object) {
  // An object that belongs to no runtime gets the audio of the current one.
  Runtime* runtime = object.GetRuntime();
  return runtime ? Of(*runtime) : Current();
}

bool AudioSystem::OpenDevice() {
  SDL_AudioSpec want{}, have{};
  want.freq = m_Options.m_SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::CHANNELS;
  // SDL holds the buffer size in 16 bits; clamping before the cast keeps a large option value from
  // wrapping.
  want.samples = static_cast<Uint16>(std::clamp(m_Options.m_BufferFrames, 64, 8192));
  want.callback = &AudioSystem::Callback;
  want.userdata = this;

  std::string reason;
  auto tryOpen = [&](const std::string& driver) {
    if (!StartSubsystem(driver)) {
      reason = SDL_GetError();
      return false;
    }
    m_SubsystemUp = true;
    // Format and channels stay ours (SDL converts if the hardware wants others); the rate is
    // the device's own, so nothing is resampled twice.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_Device != 0) return true;
    reason = SDL_GetError();
    // SDL chooses its driver when the audio subsystem starts. Without shutting it down here, the
    // second attempt would stay on the driver that just failed instead of moving to the dummy one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_SubsystemUp = false;
    return false;
  };

  bool open = tryOpen(m_Options.m_Driver);
  if (!open) {
    const char* current = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Avoids trying the dummy driver twice. With no driver in the options, the hint shows whether
    // SDL was told to use it, including through the SDL_AUDIODRIVER environment variable.
    const bool wasDummy =
        m_Options.m_Driver == DUMMY || (m_Options.m_Driver.empty() && current && std::string_view(current) == DUMMY);
    if (!wasDummy) {
      Log::Warning("Audio: no sound device (" + reason + "); playing on SDL's dummy driver, heard by no one");
      open = tryOpen(DUMMY);
    }
    if (!open) {
      Log::Warning("Audio: no audio device at all (" + reason + "); sounds keep time but are not mixed");
      return false;
    }
  }
  const char* name = SDL_GetCurrentAudioDriver();
  m_Driver = name ? name : "";
  m_Options.m_SampleRate = have.freq;
  Log::Info("Audio: " + std::to_string(have.freq) + " Hz stereo, " + std::to_string(have.samples) +
            " frames a buffer, on the " + m_Driver + " driver");
  return true;
}

void AudioSystem::CloseDevice() {
  if (m_Device) {
    // Waits for a callback under way: nothing reads the mixer or a clip once this returns.
    SDL_CloseAudioDevice(m_Device);
    m_Device = 0;
    // Done after the close, because SetHasOutput resets state that the callback works on.
    if (m_Mixer) m_Mixer->SetHasOutput(false);
  }
  if (m_SubsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_SubsystemUp = false;
  m_Driver.clear();
}

void AudioSystem::Callback(void* user, uint8_t* stream, int bytes) {
  auto* system = static_cast<AudioSystem*>(user);
  // SDL counts bytes and the mixer counts stereo frames: 4096 bytes / (4 bytes * 2 channels) = 512
  // frames. The cast to float relies on the AUDIO_F32SYS format that OpenDevice insists on.
  system->m_Mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * AudioClip::CHANNELS));
}

void AudioSystem::BeginFrame() {
  // Advancing first means a sound that ends in this frame is seen as ended by the one-shot loop
  // below. Unscaled time keeps sounds at their normal pace when game time is slowed.
  m_Mixer->Advance(m_Runtime->GetClock().m_UnscaledDeltaTime);
  m_Mixer->SetClockStamp(m_Runtime->GetClock().m_RealTime);
  // With the debug log, where each sound of the game's clock landed in the output: the two
  // clocks part when the game cannot keep the device's pace (a busy machine).
  Mixer::Started started;
  // The ring is emptied even when debug logging is off, so it does not fill up with old entries.
  while (m_Mixer->PopStarted(started))
    if (Log::IsEnabled(LogLevel::Debug)) {
      char line[96];
      std::snprintf(line, sizeof line, "audio: output frame %llu began a sound made at %.4f s",
                    static_cast<unsigned long long>(started.m_Frame), started.m_MadeAt);
      Log::Debug(line);
    }
  for (size_t i = 0; i < m_OneShots.size();) {
    AudioSource* source = m_OneShots[i].Get();
    if (source && source->IsPlaying()) {
      ++i;
      continue;
    }
    if (source) Destroy(&source->GetSceneObject());
    // The last entry takes the place of the removed one, so i stays put and that entry is checked
    // next. An entry whose source is already gone is dropped in the same way.
    m_OneShots[i] = m_OneShots.back();
    m_OneShots.pop_back();
  }
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) { return m_Clips->Get(name); }

int AudioSystem::GroupIndex(std::string_view name) {
  const auto find = [&](std::string_view wanted) {
    for (size_t i = 0; i < m_Settings.m_Groups.size(); ++i)
      if (m_Settings.m_Groups[i].m_Name == wanted) return static_cast<int>(i);
    return -1;
  };
  if (!name.empty())
    if (const int index = find(name); index >= 0) return index;
  // Each unknown name is remembered so that a sound played often does not repeat the warning. An
  // empty name goes to the default group without one.
  if (!name.empty() && std::find(m_UnknownGroups.begin(), m_UnknownGroups.end(), name) == m_UnknownGroups.end()) {
    m_UnknownGroups.emplace_back(name);
    Log::Warning("Audio: no mixer group \"" + std::string(name) + "\"; its sounds play through \"" +
                 m_Settings.m_DefaultGroup + "\"");
  }
  // If the default group is not in the list either, find gives -1 and the first index, 0, is used.
  return std::max(0, find(m_Settings.m_DefaultGroup));
}

bool AudioSystem::SetGroupVolume(std::string_view name, float volume) {
  if (name == "Master") {
    // The volume is stored even while muted; ApplyMaster keeps sending 0 until SetMuted(false)
    // brings the stored value back.
    m_Settings.m_MasterVolume = std::max(0.0f, volume);
    ApplyMaster();
    return true;
  }
  for (size_t i = 0; i < m_Settings.m_Groups.size(); ++i)
    if (m_Settings.m_Groups[i].m_Name == name) {
      m_Settings.m_Groups[i].m_Volume = std::max(0.0f, volume);
      m_Mixer->SetGroupVolume(static_cast<int>(i), m_Settings.m_Groups[i].m_Volume);
      return true;
    }
  return false;
}

float AudioSystem::GroupVolume(std::string_view name) const {
  if (name == "Master") return m_Settings.m_MasterVolume;
  for (const MixerGroupSettings& group : m_Settings.m_Groups)
    if (group.m_Name == name) return group.m_Volume;
  return 0.0f;
}

void AudioSystem::SetMuted(bool muted) {
  m_Muted = muted;
  ApplyMaster();
}

void AudioSystem::ApplyMaster() { m_Mixer->SetMasterVolume(m_Muted ? 0.0f : m_Settings.m_MasterVolume); }

void AudioSystem::SetPaused(bool paused) {
  if (!m_Device) return;
  // Pausing waits for a callback under way, so the mixer is never switched under one; while
  // paused nothing is sent, and on resuming the voices go on from where the game's clock is.
  if (paused) {
    SDL_PauseAudioDevice(m_Device, 1);
    m_Mixer->SetHasOutput(false);
  } else {
    // Turning output on refills the command queue with the voices now playing. That must be
    // finished before the device resumes and the callback starts to take commands.
    m_Mixer->SetHasOutput(true);
    SDL_PauseAudioDevice(m_Device, 0);
  }
}

void AudioSystem::DestroyWhenDone(AudioSource& source) {
  // A source is listed once however often it is passed in; a second entry could ask for its object
  // to be destroyed twice.
  if (std::find(m_OneShots.begin(), m_OneShots.end(), &source) == m_OneShots.end()) m_OneShots.emplace_back(&source);
}

}  // namespace Orvane::Engine
