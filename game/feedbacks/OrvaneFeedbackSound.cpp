/*
 * Plays one sound per play: the clip named by Sfx or, when that is empty, a random one from
 * RandomSfx. ResolveClips turns the names into clips and keeps them; CustomPlayFeedback chooses
 * one, and PlaySound draws volume and pitch and plays it through an event, a temporary object, one
 * cached source or a pool. The cached and pooled sources are made at initialisation, so that has
 * to come first. TempAudioSource remembers the source handled last, and a stop acts on that one
 * alone. The two test methods use a separate path with their own source.
 */
#include "game/feedbacks/OrvaneFeedbackSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/SoundEffectEvent.h"
#include "game/feedbacks/FeedbackSettings.h"

namespace Orvane::Feedbacks {

using Engine::AudioSource;

void OrvaneFeedbackSound::Describe(Engine::Schema<OrvaneFeedbackSound>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("Sfx", &OrvaneFeedbackSound::Sfx);
  s.Field("RandomSfx", &OrvaneFeedbackSound::RandomSfx).MaxCount(64);
  s.Field("TestButton", &OrvaneFeedbackSound::TestButton);
  s.Field("TestStopButton", &OrvaneFeedbackSound::TestStopButton);
  s.Field("PlayMethod", &OrvaneFeedbackSound::PlayMethod);
  s.Field("PoolSize", &OrvaneFeedbackSound::PoolSize).Range(0, 64, 1);
  s.Field("MinVolume", &OrvaneFeedbackSound::MinVolume).Range(0, 4, 0.05);
  s.Field("MaxVolume", &OrvaneFeedbackSound::MaxVolume).Range(0, 4, 0.05);
  s.Field("MinPitch", &OrvaneFeedbackSound::MinPitch).Range(-8, 8, 0.05);
  s.Field("MaxPitch", &OrvaneFeedbackSound::MaxPitch).Range(-8, 8, 0.05);
  s.Field("SfxAudioMixerGroup", &OrvaneFeedbackSound::SfxAudioMixerGroup);
  s.Method("TestPlaySound", &OrvaneFeedbackSound::TestPlaySound);
  s.Method("TestStopSound", &OrvaneFeedbackSound::TestStopSound);
}

void OrvaneFeedbackSound::ResolveClips() const {
  // Later calls return here, so changed names take effect only after the next initialisation.
  if (m_Resolved) return;
  Engine::AudioSystem* audio = Engine::AudioSystem::Of(*this);
  // m_Resolved stays false without an audio system, so the next caller tries again.
  if (!audio) return;
  m_SfxClip = Sfx.empty() ? nullptr : audio->Clip(Sfx);
  m_RandomClips.clear();
  // An empty name still gets a null slot, which keeps both lists on the same index.
  for (const std::string& name : RandomSfx) m_RandomClips.push_back(name.empty() ? nullptr : audio->Clip(name));
  m_Resolved = true;
}

float OrvaneFeedbackSound::GetDuration() const {
  ResolveClips();
  if (!Sfx.empty()) return m_SfxClip ? m_SfxClip->Length() : 0.0f;
  // Which clip will play is not known yet, so the longest counts: clips of 0.4 s and 1.2 s give
  // 1.2 s. Pitch is not taken into account.
  float longest = 0.0f;
  for (const ClipPtr& clip : m_RandomClips)
    if (clip) longest = std::max(longest, clip->Length());
  return longest;
}

void OrvaneFeedbackSound::CustomInitialization(Engine::SceneObject* owner) {
  m_Random.Seed(GetSceneObject(), Sfx);
  // Forces a fresh lookup, since the names may have changed since clips were last resolved.
  m_Resolved = false;
  ResolveClips();
  if (!owner) return;
  // Both branches add only what is missing, so initialising again reuses existing sources: a pool
  // of 3 with a PoolSize of 5 gains numbers 3 and 4.
  if (PlayMethod == PlayMethods::Cached) {
    if (!CachedAudioSource.Get()) CachedAudioSource = CreateAudioSource(*owner, "CachedFeedbackAudioSource");
  } else if (PlayMethod == PlayMethods::Pool) {
    // Made once, at load: plays in steady frames make nothing.
    for (int32_t i = static_cast<int32_t>(Pool.size()); i < PoolSize; ++i)
      Pool.emplace_back(CreateAudioSource(*owner, "PooledAudioSource" + std::to_string(i)));
  }
}

AudioSource* OrvaneFeedbackSound::CreateAudioSource(Engine::SceneObject& owner, const std::string& name) {
  Engine::SceneObject* object = Engine::SceneObject::Create(name, &owner.GetScene());
  if (!object) return nullptr;
  object->GetTransform().SetPosition(owner.GetTransform().Position());
  object->SetParent(&owner);
  auto* source = object->AddComponent<AudioSource>();
  source->m_PlayOnStart = false;
  // Until a play replaces it, LastSource() is therefore the source created last.
  TempAudioSource = source;
  return source;
}

void OrvaneFeedbackSound::CustomPlayFeedback(const Engine::Vector3& position, float intensity) {
  // Checked at each play, so a change of the setting applies from the next one.
  if (!FeedbackSettings::IsSoundOn()) return;
  ResolveClips();
  if (!Sfx.empty()) {
    Duration = m_SfxClip ? m_SfxClip->Length() : 0.0f;
    // A non-empty Sfx wins over the random list, even when its clip could not be resolved.
    PlaySound(Sfx, m_SfxClip, position, intensity);
    return;
  }
  if (RandomSfx.empty()) return;
  RandomClip = m_Random.Range(0, static_cast<int>(RandomSfx.size()));
  const std::string& name = RandomSfx[static_cast<size_t>(RandomClip)];
  // An empty entry is a silent outcome: it is not drawn again.
  if (name.empty()) return;
  const size_t index = static_cast<size_t>(RandomClip);
  // Names added to RandomSfx after resolving have no slot in m_RandomClips, hence the bounds
  // check.
  const ClipPtr& clip = index < m_RandomClips.size() ? m_RandomClips[index] : m_SfxClip;
  Duration = clip ? clip->Length() : 0.0f;
  PlaySound(name, clip, position, intensity);
}

void OrvaneFeedbackSound::PlaySound(const std::string& name, const ClipPtr& clip, const Engine::Vector3& position,
                                    float intensity) {
  // The intensity has been through the timing's rules: 1 (times the multiplier) when constant.
  const float volume = m_Random.Range(MinVolume, MaxVolume) * intensity;
  float pitch = m_Random.Range(MinPitch, MaxPitch);
  int32_t start = 0;
  // Reversed sounds run backwards from their last sample: a clip of 48000 samples starts at 47999.
  // An empty clip starts at 0, and -1 is passed on when there is no clip to measure.
  if (IsReversed()) {
    pitch = -pitch;
    start = clip ? std::max(0, clip->Samples() - 1) : -1;
  }
  switch (PlayMethod) {
    case PlayMethods::Event: {
      // The event carries the name, so this path also works without a resolved clip. It does not
      // set TempAudioSource, so CustomStopFeedback has no hold on this sound.
      Engine::SoundEffectEvent event;
      event.m_Clip = name;
      event.m_Position = position;
      event.m_Volume = volume;
      event.m_Pitch = pitch;
      event.m_Group = SfxAudioMixerGroup;
      event.m_StartSample = start;
      if (Engine::SoundEffectEvent::Trigger(event).IsValid()) LogPlayed(name, clip.get(), pitch);
      return;
    }
    case PlayMethods::OnDemand: {
      if (!clip) return;
      // Each play makes its own object at the play position, so sounds can overlap without limit;
      // the delayed Destroy below removes it.
      Engine::SceneObject* object = Engine::SceneObject::Create("TempAudio", &GetSceneObject().GetScene());
      if (!object) return;
      object->GetTransform().SetPosition(position);
      auto* source = object->AddComponent<AudioSource>();
      TempAudioSource = source;
      PlayAudioSource(*source, clip, volume, pitch, start, SfxAudioMixerGroup);
      Engine::Destroy(object, clip->Length());
      if (source->IsPlaying()) LogPlayed(name, clip.get(), pitch);
      return;
    }
    case PlayMethods::Cached:
      // All plays share one source, so a new sound takes it over from one still running. The
      // source stays where it was created; the play position is not used.
      if (AudioSource* source = CachedAudioSource.Get(); source && clip) {
        TempAudioSource = source;
        PlayAudioSource(*source, clip, volume, pitch, start, SfxAudioMixerGroup);
        if (source->IsPlaying()) LogPlayed(name, clip.get(), pitch);
      }
      return;
    case PlayMethods::Pool: {
      AudioSource* source = GetAudioSourceFromPool();
      // Set before the check, so after a dropped sound it is empty and a stop touches nothing.
      TempAudioSource = source;
      // Every source plays: the sound is dropped.
      if (!source || !clip) return;
      PlayAudioSource(*source, clip, volume, pitch, start, SfxAudioMixerGroup);
      if (source->IsPlaying()) LogPlayed(name, clip.get(), pitch);
      return;
    }
  }
}

void OrvaneFeedbackSound::PlayAudioSource(AudioSource& source, const ClipPtr& clip, float volume, float pitch,
                                          int32_t timeSamples, const std::string& group) {
  // Cached and pooled sources are reused, so what an earlier play set is written again before
  // Play. The group is the exception: an empty one leaves the source's output group as it was.
  source.SetClip(clip);
  source.m_TimeSamples = timeSamples;
  source.m_Volume = volume;
  source.m_Pitch = pitch;
  source.m_Loop = false;
  if (!group.empty() && source.m_OutputGroup != group) source.m_OutputGroup = group;
  source.Play();
}

// Returns the first idle source in pool order, skipping destroyed ones: with 0 and 1 playing, it
// is 2. An empty pool gives null, as a fully busy one does.
AudioSource* OrvaneFeedbackSound::GetAudioSourceFromPool() {
  for (const Engine::Ref<AudioSource>& ref : Pool)
    if (AudioSource* source = ref.Get(); source && !source->IsPlaying()) return source;
  return nullptr;
}

void OrvaneFeedbackSound::CustomStopFeedback(const Engine::Vector3& position, float intensity) {
  if (!FeedbackSettings::IsSoundOn()) return;
  // Only the latest source is stopped; earlier sounds from the pool or from temporary objects play
  // to their end.
  if (AudioSource* source = TempAudioSource.Get()) source->Stop();
}

AudioSource* OrvaneFeedbackSound::CachedSource() const { return CachedAudioSource.Get(); }
AudioSource* OrvaneFeedbackSound::LastSource() const { return TempAudioSource.Get(); }

void OrvaneFeedbackSound::LogPlayed(const std::string& name, const Engine::AudioClip* clip, float pitch) const {
  // With the debug log a run tells when each sound began and how long it lasts, on the clock
  // the mixer follows, so a recording of the mix can be checked against it.
  if (!Engine::Log::IsEnabled(Engine::LogLevel::Debug)) return;
  // Speed shortens the sound whatever its direction: 1 s at a pitch of -2 lasts 0.5 s. A pitch of
  // 0 would divide by zero, so it reports 0.
  const float length = clip && pitch != 0.0f ? clip->Length() / std::fabs(pitch) : 0.0f;
  char line[160];
  // snprintf cuts a long name to fit the 160 bytes, terminator included.
  std::snprintf(line, sizeof line, "sound %s at %.4f s for %.4f s", name.c_str(), Engine::Time::RealTimeD(),
                static_cast<double>(length));
  Engine::Log::Debug(line);
}

void OrvaneFeedbackSound::TestPlaySound() {
  ResolveClips();
  std::string name = Sfx;
  ClipPtr clip = m_SfxClip;
  // Here the random list wins over Sfx, the reverse of CustomPlayFeedback. The sound setting,
  // intensity and reversed play are not consulted either.
  if (!RandomSfx.empty()) {
    const size_t index = static_cast<size_t>(m_Random.Range(0, static_cast<int>(RandomSfx.size())));
    name = RandomSfx[index];
    clip = index < m_RandomClips.size() ? m_RandomClips[index] : nullptr;
  }
  if (name.empty() || !clip) {
    Engine::Log::Error(m_Label + " on " + GetSceneObject().Name() +
                       " can't play in editor mode, you haven't set its Sfx.");
    return;
  }
  Engine::SceneObject* object =
      Engine::SceneObject::Create("EditorTestAS_WillAutoDestroy", &GetSceneObject().GetScene());
  if (!object) return;
  object->GetTransform().SetPosition(GetSceneObject().GetTransform().Position());
  auto* source = object->AddComponent<AudioSource>();
  // Kept apart from TempAudioSource, so stopping a test and stopping a play do not affect each
  // other.
  EditorAudioSource = source;
  PlayAudioSource(*source, clip, m_Random.Range(MinVolume, MaxVolume), m_Random.Range(MinPitch, MaxPitch), 0,
                  std::string());
  // The lifetime is cut down to whole milliseconds: 1.2345 s becomes 1.234 s.
  Engine::Destroy(object, std::floor(clip->Length() * 1000.0f) / 1000.0f);
}

void OrvaneFeedbackSound::TestStopSound() {
  // Reaches the latest test sound only, and does nothing once its object has been destroyed.
  if (AudioSource* source = EditorAudioSource.Get()) source->Stop();
}

}  // namespace Orvane::Feedbacks
