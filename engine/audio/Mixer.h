#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/SpscRing.h"

namespace Orvane::Engine {

class AudioClip;

// One sound playing on the mixer, for stopping or changing it later; empty when nothing plays.
// Stays tied to that sound: once its voice has been given to another sound, it matches nothing.
struct VoiceHandle {
  uint32_t m_Id = 0;
  bool IsValid() const { return m_Id != 0; }
  friend bool operator==(const VoiceHandle&, const VoiceHandle&) = default;
};

// How a voice plays its clip.
struct VoiceParams {
  float m_Volume = 1.0f;
  // Playback rate: 2 is an octave up and half as long; negative plays backwards.
  float m_Pitch = 1.0f;
  bool m_Loop = false;
  // First sample (the clip's own); -1 for the last one. Backward play (negative pitch) from
  // sample 0 starts at the last sample too, since it would otherwise end at once.
  int32_t m_StartSample = 0;
  // Mixer group, 0 .. MAX_GROUPS - 1.
  int32_t m_Group = 0;
};

// Our small mixer: a fixed set of voices, each reading an immutable clip at a fractional rate
// (linear interpolation; a negative rate steps backwards), summed through group volumes and a
// master volume into float stereo.
//
// Two threads use it. The game thread calls everything above Mix(): it owns the voices' slots
// and keeps each voice's position on its own clock (Advance), so what plays and when it ends
// (IsPlaying, one-shot sources) follows the game's time and repeats exactly in a headless run
// with a fixed frame time, device or not. What the audio callback must do goes through a
// lock-free single-producer, single-consumer ring of commands; Mix() drains it and mixes into
// the fixed voice array, with no lock, no wait and no allocation.
//
// When every voice is busy a new sound is dropped (never a playing one cut off), counted in
// DroppedVoices() and warned about once. A clip stays alive while the callback may read it: a
// voice's slot keeps its clip until the slot is given to another sound and the callback has
// taken that command.
class Mixer {
 public:
  static constexpr int MAX_VOICES = 32;
  static constexpr int MAX_GROUPS = 16;
  static constexpr size_t COMMAND_CAPACITY = 256;
  // Frames over which a change of gain (a volume, a stop) is ramped, so it never clicks.
  static constexpr int RAMP_FRAMES = 128;

  struct Settings {
    int32_t m_SampleRate = 48000;
    // Voices in use, at most MAX_VOICES.
    int32_t m_Voices = MAX_VOICES;
  };

  Mixer();
  explicit Mixer(Settings settings);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- Game thread ---

  // Starts `clip` on a free voice; an empty handle when the clip is null or empty, or when no
  // voice is free (the sound is dropped). Allocates nothing.
  VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params);
  // Ends the sound quickly (a few milliseconds' fade). A stale handle does nothing.
  void Stop(VoiceHandle voice);
  void StopAll();
  void SetVolume(VoiceHandle voice, float volume);
  void SetPitch(VoiceHandle voice, float pitch);
  // Whether the sound still plays on the game's clock: not stopped, and a clip that does not
  // loop has not reached its end (the start for backward play).
  bool IsPlaying(VoiceHandle voice) const;
  // The clip's own sample the sound is at, or -1 when it does not play.
  int32_t SamplePosition(VoiceHandle voice) const;

  void SetGroupVolume(int group, float volume);
  float GroupVolume(int group) const;
  void SetMasterVolume(float volume);
  float MasterVolume() const { return m_Master; }

  // Moves every voice on by `seconds` of the game's unscaled time, frees the voices whose
  // clip ended, lets go of clips the callback no longer reads and sends what a full ring held
  // back. Once a frame (AudioSystem does).
  void Advance(double seconds);

  int32_t ActiveVoices() const;
  int32_t VoiceLimit() const { return m_Limit; }
  // Sounds dropped so far because every voice was busy (or the command ring was full).
  uint64_t DroppedVoices() const { return m_Dropped; }
  int32_t SampleRate() const { return m_Rate; }
  // Frames Mix() has written so far: how far the output has got, for a caller that keeps the
  // game's clock from running ahead of what is heard. Any thread may read it.
  uint64_t MixedFrames() const { return m_MixedFrames.load(std::memory_order_relaxed); }

  // A sound begun in the output: the game's time stamp when it was started (SetClockStamp), and
  // the output frame its first sample went to.
  struct Started {
    double m_MadeAt = 0.0;
    uint64_t m_Frame = 0;
  };
  // The time stamp Play gives the sounds started from now on (the game's clock of the frame).
  void SetClockStamp(double seconds) { m_Stamp = seconds; }
  // The next sound the output has begun since the last call, oldest first; false when none is
  // left. With an output, its begun sounds wait here (the oldest are dropped past
  // COMMAND_CAPACITY), so where each sound lies in the output can be told however the output's
  // pace and the game's differ.
  bool PopStarted(Started& started) { return m_Started.Pop(started); }

  // Whether something runs Mix() (an open device's callback, a test). Without it the voices
  // are only kept on the game thread's clock and no command is sent. Change it only while no
  // callback runs.
  void SetHasOutput(bool hasOutput);
  bool HasOutput() const { return m_HasOutput; }

  // --- Audio thread ---

  // Takes the pending commands and writes `frames` stereo frames (interleaved float) into
  // `out`, replacing what was there. Never locks, waits or allocates.
  void Mix(float* out, int frames);

 private:
  enum class CommandType : uint8_t { Play, Stop, Params, Group, Master };
  struct Command {
    CommandType type = CommandType::Play;
    uint8_t slot = 0;
    uint8_t group = 0;
    bool loop = false;
    uint32_t serial = 0;
    const float* data = nullptr;
    int32_t frames = 0;
    double position = 0.0;
    float volume = 0.0f;
    float pitch = 0.0f;
    double madeAt = 0.0;
  };
  // What the game thread knows of a voice.
  struct Slot {
    std::shared_ptr<const AudioClip> clip;
    uint32_t serial = 0;
    bool busy = false;
    bool loop = false;
    // Commands a full ring held back, sent by Advance.
    bool pendingStop = false;
    bool pendingParams = false;
    int32_t group = 0;
    // Position and length in the clip's frames; the clip's frames per mixer frame.
    double position = 0.0;
    double frames = 0.0;
    double rateRatio = 1.0;
    float pitch = 1.0f;
    float volume = 1.0f;
  };
  // What the callback mixes.
  struct Voice {
    const float* data = nullptr;
    int32_t frames = 0;
    double position = 0.0;
    float pitch = 1.0f;
    float volume = 1.0f;
    // Gain now, the gain ramped to, frames of the ramp left and its step per frame.
    float gain = 0.0f;
    float target = 0.0f;
    int32_t ramp = 0;
    float step = 0.0f;
    uint32_t serial = 0;
    uint8_t group = 0;
    bool loop = false;
    bool active = false;
    bool stopping = false;
  };
  // A clip a replaced voice may still be read by until the callback takes command `sequence`.
  struct Retired {
    std::shared_ptr<const AudioClip> clip;
    uint64_t sequence = 0;
  };

  Slot* Find(VoiceHandle voice);
  const Slot* Find(VoiceHandle voice) const;
  bool Send(const Command& command);
  void SendStop(int slot);
  void SendParams(int slot);
  void ReleaseConsumed();
  void Apply(const Command& command);
  void MixVoice(Voice& voice, float* out, int frames);

  int32_t m_Rate;
  int32_t m_Limit;
  bool m_HasOutput = true;
  bool m_WarnedFull = false;
  uint64_t m_Dropped = 0;
  uint32_t m_NextSerial = 1;
  float m_Master = 1.0f;
  std::array<float, MAX_GROUPS> m_Groups;
  // Group volumes (bit g) and the master (bit MAX_GROUPS) that a full ring held back.
  uint32_t m_PendingGroups = 0;
  std::array<Slot, MAX_VOICES> m_Slots{};
  std::array<Retired, COMMAND_CAPACITY> m_Retired{};
  size_t m_RetiredHead = 0;
  size_t m_RetiredCount = 0;

  SpscRing<Command, COMMAND_CAPACITY> m_Commands;
  SpscRing<Started, COMMAND_CAPACITY> m_Started;
  double m_Stamp = 0.0;

  // The callback's own state, touched by Mix() alone.
  std::array<Voice, MAX_VOICES> m_Voices{};
  std::array<float, MAX_GROUPS> m_MixGroups;
  float m_MixMaster = 1.0f;
  std::atomic<uint64_t> m_MixedFrames{0};
};

}  // namespace Orvane::Engine
