/*
 * Turns an object's sound settings into voices on its runtime's mixer. Play packs the fields into
 * VoiceParams and keeps the handle it gets back; Stop, the setters and the queries reach the sound
 * through that handle, so one that has ended is simply not found. PlayOneShot keeps no handle,
 * which puts its sounds out of reach of those calls. The AudioSystem is looked up on each call
 * rather than stored, and without one no sound starts.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

void AudioSource::Describe(Schema<AudioSource>& s) {
  s.Field("m_Clip", &AudioSource::m_Clip);
  // -1 has to be allowed, because the mixer takes a negative start sample to mean the clip's last
  // frame.
  s.Field("m_TimeSamples", &AudioSource::m_TimeSamples).Min(-1);
  s.Field("m_Volume", &AudioSource::m_Volume).Range(0, 4, 0.05);
  s.Field("m_Pitch", &AudioSource::m_Pitch).Range(-8, 8, 0.05);
  s.Field("m_Loop", &AudioSource::m_Loop);
  s.Field("m_PlayOnStart", &AudioSource::m_PlayOnStart);
  s.Field("m_OutputGroup", &AudioSource::m_OutputGroup);
  s.Method("Play", &AudioSource::Play);
  s.Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnValidate(LoadIssues& issues) {
  // The mixer would play a non-finite pitch at 1, so without this error the bad value would go
  // unnoticed.
  if (!std::isfinite(m_Pitch)) issues.Error("m_Pitch", "must be a number");
}

void AudioSource::OnStart() {
  if (m_PlayOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

std::shared_ptr<const AudioClip> AudioSource::Clip() {
  if (m_Custom) return m_Custom;
  if (m_Clip.empty()) return nullptr;
  // Asks the system again when m_Clip has changed since the last lookup, or when that lookup gave
  // null; otherwise the clip held here is reused.
  if (m_Clip != m_ResolvedFrom || !m_Resolved) {
    AudioSystem* system = AudioSystem::Of(*this);
    if (!system) return nullptr;
    m_Resolved = system->Clip(m_Clip);
    m_ResolvedFrom = m_Clip;
  }
  return m_Resolved;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { m_Custom = std::move(clip); }

VoiceParams AudioSource::Params(AudioSystem& system) const {
  VoiceParams params;
  params.m_Volume = m_Volume;
  params.m_Pitch = m_Pitch;
  params.m_Loop = m_Loop;
  params.m_StartSample = m_TimeSamples;
  // The group name becomes an index at play time, so changing m_OutputGroup affects the next
  // sound, not the one playing.
  params.m_Group = system.GroupIndex(m_OutputGroup);
  return params;
}

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Of(*this);
  if (!system) return;
  Mixer& mixer = system->GetMixer();
  // Stopping comes before the active check, so Play on a disabled source still ends its old sound.
  // It also frees that voice's slot, which the new sound can take when all others are busy.
  mixer.Stop(m_Voice);
  m_Voice = {};
  if (!IsActiveAndEnabled()) return;
  if (std::shared_ptr<const AudioClip> clip = Clip()) m_Voice = mixer.Play(clip, Params(*system));
}

void AudioSource::Stop() {
  if (!m_Voice.IsValid()) return;
  if (AudioSystem* system = AudioSystem::Of(*this)) system->GetMixer().Stop(m_Voice);
  m_Voice = {};
}

bool AudioSource::IsPlaying() const {
  if (!m_Voice.IsValid()) return false;
  AudioSystem* system = AudioSystem::Of(*this);
  return system && system->GetMixer().IsPlaying(m_Voice);
}

bool AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
  AudioSystem* system = AudioSystem::Of(*this);
  if (!system || !IsActiveAndEnabled()) return false;
  VoiceParams params = Params(*system);
  // The scale multiplies the source's own volume: 0.8 with a scale of 0.5 plays at 0.4. Looping is
  // forced off because no handle is kept to end the sound with. From start sample 0 a negative
  // pitch begins at the last frame.
  params.m_Volume = m_Volume * volumeScale;
  params.m_Loop = false;
  params.m_StartSample = 0;
  return system->GetMixer().Play(system->Clip(clip), params).IsValid();
}

void AudioSource::SetVolume(float volume) {
  m_Volume = volume;
  if (AudioSystem* system = m_Voice.IsValid() ? AudioSystem::Of(*this) : nullptr)
    system->GetMixer().SetVolume(m_Voice, volume);
}

void AudioSource::SetPitch(float pitch) {
  m_Pitch = pitch;
  if (AudioSystem* system = m_Voice.IsValid() ? AudioSystem::Of(*this) : nullptr)
    system->GetMixer().SetPitch(m_Voice, pitch);
}

int32_t AudioSource::TimeSamples() const {
  AudioSystem* system = m_Voice.IsValid() ? AudioSystem::Of(*this) : nullptr;
  return system ? system->GetMixer().SamplePosition(m_Voice) : -1;
}

AudioSource* AudioSource::PlayClipAtPoint(std::string_view clip, const Vector3& position, float volume, float pitch,
                                          std::string_view group) {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return nullptr;
  std::shared_ptr<const AudioClip> data = system->Clip(clip);
  // Both checks come before the object is made, so a missing clip or a full mixer leaves nothing
  // in the scene to clean up.
  if (!data || system->GetMixer().ActiveVoices() >= system->GetMixer().VoiceLimit()) return nullptr;
  SceneObject* object = SceneObject::Create("One Shot Audio");
  if (!object) return nullptr;
  object->GetTransform().SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  source->m_Clip.assign(clip);
  source->m_Volume = volume;
  source->m_Pitch = pitch;
  source->m_OutputGroup.assign(group);
  source->SetClip(std::move(data));
  source->Play();
  // Play can still fail here, for instance when the mixer's command queue has no room. The object
  // must go then, since it is not yet on the list that DestroyWhenDone keeps.
  if (!source->IsPlaying()) {
    Destroy(object);
    return nullptr;
  }
  system->DestroyWhenDone(*source);
  return source;
}

}  // namespace Orvane::Engine
