/*
 * Plays clips on a fixed set of voices whose state is held twice. The game thread's m_Slots follow
 * the game's clock and answer queries such as IsPlaying; the audio callback's m_Voices are what is
 * mixed. Changes travel to the callback as commands, and news of started sounds comes back through
 * m_Started. Advance has to run each frame: it moves the slots on, resends what the queue had no
 * room for and releases clips the callback has finished with. SetHasOutput writes both sides, so
 * no callback may run during it. Without output the slots carry on alone.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

namespace {
// Serials have 24 bits because the low 8 bits of a handle hold the slot number.
constexpr uint32_t SERIAL_MASK = (1u << 24) - 1;
constexpr float MAX_PITCH = 64.0f;
constexpr float MAX_VOLUME = 16.0f;

// Slot 2 with serial 5 gives (5 << 8) | 3 = 1283. Adding 1 to the slot keeps the low byte from
// being 0, so no voice gets the id 0.
uint32_t HandleId(int slot, uint32_t serial) { return (serial << 8) | static_cast<uint32_t>(slot + 1); }

// The finite check is needed because std::clamp passes NaN through, and a NaN gain would spoil
// every sample it is mixed into. A bad volume becomes silence, a bad pitch normal speed.
float SafeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, MAX_VOLUME) : 0.0f; }
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, -MAX_PITCH, MAX_PITCH) : 1.0f; }
}  // namespace

Mixer::Mixer() : Mixer(Settings{}) {}

Mixer::Mixer(Settings settings)
    : m_Rate(std::max(1, settings.m_SampleRate)), m_Limit(std::clamp(settings.m_Voices, 1, MAX_VOICES)) {
  m_Groups.fill(1.0f);
  m_MixGroups.fill(1.0f);
}

Mixer::~Mixer() = default;

Mixer::Slot* Mixer::Find(VoiceHandle voice) {
  // A low byte of 0 wraps to a huge index here and fails the range check below.
  const uint32_t index = (voice.m_Id & 0xFF) - 1;
  if (!voice.IsValid() || index >= static_cast<uint32_t>(MAX_VOICES)) return nullptr;
  Slot& slot = m_Slots[index];
  // The serial tells apart sounds that used the same slot: handle 1283 finds slot 2 only while
  // that slot is busy with serial 5, so an old handle cannot touch a newer sound.
  return slot.busy && slot.serial == (voice.m_Id >> 8) ? &slot : nullptr;
}

const Mixer::Slot* Mixer::Find(VoiceHandle voice) const { return const_cast<Mixer*>(this)->Find(voice); }

// False means either no output or a full queue. Callers that must resend test m_HasOutput as well
// to tell the two apart.
bool Mixer::Send(const Command& command) { return m_HasOutput && m_Commands.Push(command); }

VoiceHandle Mixer::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
  if (!clip || clip->Frames() <= 0) return {};
  int index = -1;
  for (int i = 0; i < m_Limit && index < 0; ++i)
    if (!m_Slots[i].busy) index = i;
  // Room in the queue is checked before the slot is changed, because a Play command has no pending
  // flag and would not be sent again by Advance.
  if (index < 0 || (m_HasOutput && !m_Commands.HasRoom())) {
    ++m_Dropped;
    if (!m_WarnedFull) {
      m_WarnedFull = true;
      Log::Warning("Audio: all " + std::to_string(m_Limit) +
                   " voices are busy; further sounds are dropped while they are (counted, not warned again)");
    }
    return {};
  }

  Slot& slot = m_Slots[index];
  const double frames = clip->Frames();
  const float pitch = SafePitch(params.m_Pitch);
  double start = 0.0;
  // Positions are in mixer frames. Sample 1000 of a 22050 Hz clip converted to 44100 Hz starts at
  // frame 2000, and a start past the end is held to the last frame. Backward play from 0 starts at
  // the last frame, as it would otherwise end after one step.
  if (params.m_StartSample < 0 || (params.m_StartSample == 0 && pitch < 0.0f))
    start = frames - 1.0;
  else
    start = std::min(clip->FrameOfSample(params.m_StartSample), frames - 1.0);

  const uint32_t serial = m_NextSerial;
  m_NextSerial = (m_NextSerial + 1) & SERIAL_MASK;
  // After the largest 24-bit value the serial goes on from 1, leaving out 0.
  if (m_NextSerial == 0) m_NextSerial = 1;

  // The callback may still read the clip this slot played last: keep it until it has taken
  // the command that replaces it. Room is certain: each entry waits on a command still queued.
  if (m_HasOutput) {
    ReleaseConsumed();
    if (slot.clip) {
      Retired& retired = m_Retired[(m_RetiredHead + m_RetiredCount++) % COMMAND_CAPACITY];
      retired.clip = std::move(slot.clip);
      // This is the number the Play command sent below will have: with 41 pushed so far, the old
      // clip is held until 42 have been popped. Mix takes its commands before it mixes, so from
      // then on the old samples are no longer read.
      retired.sequence = m_Commands.Pushed() + 1;
    }
  }
  slot.clip = clip;
  slot.serial = serial;
  slot.busy = true;
  slot.loop = params.m_Loop;
  // A stop or change still waiting for the slot's previous sound is dropped, since the new Play
  // replaces that voice anyway.
  slot.pendingStop = slot.pendingParams = false;
  // The clamp keeps the group a valid index for both gain arrays, whatever the caller passes.
  slot.group = std::clamp(params.m_Group, 0, MAX_GROUPS - 1);
  slot.position = start;
  slot.frames = frames;
  slot.pitch = pitch;
  // A clip converted for another rate still plays at its own speed (resampled on the fly).
  slot.rateRatio = static_cast<double>(clip->MixRate()) / m_Rate;
  slot.volume = SafeVolume(params.m_Volume);

  Command command;
  command.type = CommandType::Play;
  command.slot = static_cast<uint8_t>(index);
  command.group = static_cast<uint8_t>(slot.group);
  command.loop = slot.loop;
  command.serial = serial;
  command.data = clip->Data();
  command.frames = clip->Frames();
  command.position = start;
  command.volume = slot.volume;
  // The callback gets a single step per output frame: a clip at 24000 Hz on a 48000 Hz mixer has
  // ratio 0.5, so pitch 2 moves it 1 frame at a time.
  command.pitch = static_cast<float>(pitch * slot.rateRatio);
  command.madeAt = m_Stamp;
  Send(command);
  return {HandleId(index, serial)};
}

void Mixer::SendStop(int index) {
  Command command;
  command.type = CommandType::Stop;
  command.slot = static_cast<uint8_t>(index);
  command.serial = m_Slots[index].serial;
  // When the queue is full the flag makes Advance try again. Without output there is no voice to
  // stop, so nothing is left pending.
  m_Slots[index].pendingStop = m_HasOutput && !Send(command);
}

void Mixer::SendParams(int index) {
  Slot& slot = m_Slots[index];
  Command command;
  command.type = CommandType::Params;
  command.slot = static_cast<uint8_t>(index);
  command.serial = slot.serial;
  command.volume = slot.volume;
  command.pitch = static_cast<float>(slot.pitch * slot.rateRatio);
  // The command carries the slot's current volume and pitch, not a difference, so one resend makes
  // up for several changes that did not fit.
  slot.pendingParams = m_HasOutput && !Send(command);
}

void Mixer::Stop(VoiceHandle voice) {
  Slot* slot = Find(voice);
  if (!slot) return;
  // The slot is free for a new sound at once, though the callback may still be fading this one
  // out. Its clip therefore stays in the slot until Play retires it or the output is switched.
  slot->busy = false;
  SendStop(static_cast<int>(slot - m_Slots.data()));
}

void Mixer::StopAll() {
  for (int i = 0; i < MAX_VOICES; ++i)
    if (m_Slots[i].busy) {
      m_Slots[i].busy = false;
      SendStop(i);
    }
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
  if (Slot* slot = Find(voice)) {
    slot->volume = SafeVolume(volume);
    SendParams(static_cast<int>(slot - m_Slots.data()));
  }
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
  if (Slot* slot = Find(voice)) {
    slot->pitch = SafePitch(pitch);
    SendParams(static_cast<int>(slot - m_Slots.data()));
  }
}

bool Mixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

int32_t Mixer::SamplePosition(VoiceHandle voice) const {
  const Slot* slot = Find(voice);
  if (!slot) return -1;
  const double rate =
      slot->clip->MixRate() > 0 ? static_cast<double>(slot->clip->Frequency()) / slot->clip->MixRate() : 0.0;
  // Converts back to the clip's own samples: frame 2000 of a 22050 Hz clip held at 44100 Hz is
  // sample 1000.
  return std::clamp(static_cast<int32_t>(slot->position * rate), 0, slot->clip->Samples() - 1);
}

void Mixer::SetGroupVolume(int group, float volume) {
  if (group < 0 || group >= MAX_GROUPS) return;
  m_Groups[group] = SafeVolume(volume);
  Command command;
  command.type = CommandType::Group;
  command.group = static_cast<uint8_t>(group);
  command.volume = m_Groups[group];
  // One bit per group marks a value still to be sent, with the bit after the last group for the
  // master. A successful send clears the bit, as the newest value has then gone out.
  if (m_HasOutput && !Send(command))
    m_PendingGroups |= 1u << group;
  else
    m_PendingGroups &= ~(1u << group);
}

float Mixer::GroupVolume(int group) const { return group >= 0 && group < MAX_GROUPS ? m_Groups[group] : 0.0f; }

void Mixer::SetMasterVolume(float volume) {
  m_Master = SafeVolume(volume);
  Command command;
  command.type = CommandType::Master;
  command.volume = m_Master;
  if (m_HasOutput && !Send(command))
    m_PendingGroups |= 1u << MAX_GROUPS;
  else
    m_PendingGroups &= ~(1u << MAX_GROUPS);
}

void Mixer::ReleaseConsumed() {
  const uint64_t consumed = m_Commands.Popped();
  // Entries are in the order of their commands, so the loop can stop at the first one not yet
  // taken. Clips are released here on the game thread, which spares the audio callback from
  // freeing memory.
  while (m_RetiredCount > 0 && m_Retired[m_RetiredHead].sequence <= consumed) {
    m_Retired[m_RetiredHead].clip.reset();
    m_RetiredHead = (m_RetiredHead + 1) % COMMAND_CAPACITY;
    --m_RetiredCount;
  }
}

void Mixer::Advance(double seconds) {
  ReleaseConsumed();
  if (m_PendingGroups) {
    // Works from a copy because the setters called below change m_PendingGroups as they go.
    const uint32_t pending = m_PendingGroups;
    for (int g = 0; g < MAX_GROUPS; ++g)
      if (pending & (1u << g)) SetGroupVolume(g, m_Groups[g]);
    if (pending & (1u << MAX_GROUPS)) SetMasterVolume(m_Master);
  }
  const double frames = std::max(0.0, seconds) * m_Rate;
  for (int i = 0; i < MAX_VOICES; ++i) {
    Slot& slot = m_Slots[i];
    // Comes before the busy check, since a stopped slot is no longer busy and its stop would
    // otherwise not be resent.
    if (slot.pendingStop) SendStop(i);
    if (!slot.busy) continue;
    if (slot.pendingParams) SendParams(i);
    // At 48000 Hz a frame of 1/60 s is 800 mixer frames; pitch -1 moves the position back by 800.
    slot.position += frames * slot.rateRatio * slot.pitch;
    if (slot.loop) {
      // fmod copes with steps longer than the clip and keeps the sign. In a 1000-frame loop, going
      // back 800 from 200 gives -600, and adding the length gives 400.
      slot.position = std::fmod(slot.position, slot.frames);
      if (slot.position < 0.0) slot.position += slot.frames;
    } else if (slot.position >= slot.frames || slot.position < 0.0) {
      // No Stop is sent for a natural end: the callback finds the end of the clip by its own
      // position.
      slot.busy = false;
      // Nothing reads the clip without a callback; with one, the slot keeps it until reused.
      if (!m_HasOutput) slot.clip.reset();
    }
  }
}

int32_t Mixer::ActiveVoices() const {
  return static_cast<int32_t>(std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& s) { return s.busy; }));
}

void Mixer::SetHasOutput(bool hasOutput) {
  if (hasOutput == m_HasOutput) return;
  m_HasOutput = hasOutput;
  // No callback runs across the switch: what it was sent or reads is dropped, and it starts
  // again from silence.
  m_Commands.Clear();
  // Retired clips can go without waiting for their commands, because the queue and the voices that
  // read them are reset here too.
  for (Retired& retired : m_Retired) retired.clip.reset();
  m_RetiredHead = m_RetiredCount = 0;
  m_Voices = {};
  // Gains are copied straight across instead of being queued, which is also why no group is left
  // pending below.
  m_MixGroups = m_Groups;
  m_MixMaster = m_Master;
  for (Slot& slot : m_Slots) {
    slot.pendingStop = slot.pendingParams = false;
    if (!slot.busy) slot.clip.reset();
  }
  m_PendingGroups = 0;
  // A voice already playing on the game's clock is heard from where it is now.
  if (hasOutput)
    for (int i = 0; i < MAX_VOICES; ++i)
      if (Slot& slot = m_Slots[i]; slot.busy) {
        Command command;
        command.type = CommandType::Play;
        command.slot = static_cast<uint8_t>(i);
        command.group = static_cast<uint8_t>(slot.group);
        command.loop = slot.loop;
        command.serial = slot.serial;
        command.data = slot.clip->Data();
        command.frames = slot.clip->Frames();
        // The slot's present position, not its original start, so a sound that ran silently for
        // two seconds comes in two seconds along.
        command.position = slot.position;
        command.volume = slot.volume;
        command.pitch = static_cast<float>(slot.pitch * slot.rateRatio);
        Send(command);
      }
}

// --- Audio thread ---

void Mixer::Apply(const Command& command) {
  switch (command.type) {
    case CommandType::Play: {
      Voice& voice = m_Voices[command.slot];
      voice.data = command.data;
      voice.frames = command.frames;
      voice.position = command.position;
      voice.pitch = command.pitch;
      voice.volume = command.volume;
      voice.serial = command.serial;
      voice.group = command.group;
      voice.loop = command.loop;
      voice.active = true;
      voice.stopping = false;
      // A sound starts at full gain: its clip has its own attack, and a fade-in would blunt it.
      voice.gain = voice.target = voice.volume * m_MixGroups[voice.group] * m_MixMaster;
      voice.ramp = 0;
      break;
    }
    case CommandType::Stop:
      // Only marks the voice; MixVoice fades it out and then ends it. The serial check keeps a
      // command for an earlier sound from acting on the one that now has the slot.
      if (Voice& voice = m_Voices[command.slot]; voice.active && voice.serial == command.serial) voice.stopping = true;
      break;
    case CommandType::Params:
      if (Voice& voice = m_Voices[command.slot]; voice.active && voice.serial == command.serial) {
        voice.volume = command.volume;
        voice.pitch = command.pitch;
      }
      break;
    case CommandType::Group:
      m_MixGroups[command.group] = command.volume;
      break;
    case CommandType::Master:
      m_MixMaster = command.volume;
      break;
  }
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
  // A new target gain starts a ramp; one under way goes on across calls, whatever their size.
  const float target = voice.stopping ? 0.0f : voice.volume * m_MixGroups[voice.group] * m_MixMaster;
  if (target != voice.target) {
    voice.target = target;
    // A change of gain is spread over RAMP_FRAMES to avoid a click. If the target moves during a
    // ramp, a new full ramp starts from the gain reached so far.
    voice.ramp = voice.gain != target ? RAMP_FRAMES : 0;
    voice.step = (target - voice.gain) / RAMP_FRAMES;
  }
  float gain = voice.gain;
  int ramp = voice.ramp;
  const float step = voice.step;
  const float* data = voice.data;
  const int32_t last = voice.frames - 1;
  const double end = voice.frames;
  double position = voice.position;
  const double pitch = voice.pitch;
  for (int i = 0; i < frames; ++i) {
    if (ramp > 0) {
      // The last step takes the target itself, so rounding errors from the repeated additions do
      // not remain in the gain.
      gain = --ramp == 0 ? target : gain + step;
    } else if (voice.stopping) {
      // Reached once the fade to 0 is over, or at once if the voice was silent already.
      voice.active = false;
      break;
    }
    const int32_t index = static_cast<int32_t>(position);
    const float frac = static_cast<float>(position - index);
    // The frame after the last one is the first when looping, which joins the ends smoothly;
    // otherwise the last frame is used twice, so nothing past the data is read.
    const int32_t next = index < last ? index + 1 : (voice.loop ? 0 : last);
    const float* a = data + 2 * index;
    const float* b = data + 2 * next;
    // Blends the two nearest frames: at position 10.25 it takes 75% of frame 10 and 25% of frame
    // 11. The result is added to what other voices have already written.
    out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * gain;
    out[2 * i + 1] += (a[1] + (b[1] - a[1]) * frac) * gain;
    position += pitch;
    if (position >= end || position < 0.0) {
      if (!voice.loop) {
        voice.active = false;
        break;
      }
      // Wraps as Advance does, which keeps the position between 0 and the clip's length and so a
      // valid index on the next pass.
      position = std::fmod(position, end);
      if (position < 0.0) position += end;
    }
  }
  voice.gain = gain;
  voice.ramp = ramp;
  voice.position = position;
}

void Mixer::Mix(float* out, int frames) {
  Command command;
  // The output frame at which this buffer begins. Sounds whose Play is taken below start at the
  // top of the buffer, so this is the frame reported for them.
  const uint64_t first = m_MixedFrames.load(std::memory_order_relaxed);
  while (m_Commands.Pop(command)) {
    Apply(command);
    // A full ring (nobody reading) drops the news, never the sound.
    if (command.type == CommandType::Play) m_Started.Push({command.madeAt, first});
  }
  // Voices add to the buffer, so it must start at zero; with no active voice it goes out as
  // silence.
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  for (Voice& voice : m_Voices)
    if (voice.active) MixVoice(voice, out, frames);
  // Limited after summing, since several voices can exceed full scale together: two samples of 0.8
  // make 1.6 and go out as 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // Silent buffers count too, which keeps the frame numbers in step with all the output produced.
  m_MixedFrames.store(m_MixedFrames.load(std::memory_order_relaxed) + static_cast<uint64_t>(std::max(frames, 0)),
                      std::memory_order_relaxed);
}

}  // namespace Orvane::Engine
