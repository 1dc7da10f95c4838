#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/feedback/Feedback.h"
#include "game/feedbacks/FeedbackRandom.h"

namespace Orvane::Engine {
class AudioClip;
class AudioSource;
}  // namespace Orvane::Engine

namespace Orvane::Feedbacks {

// Plays a sound clip (by its asset name in the sounds folder: "Coin"), or one picked at random
// from a list, at a random volume and pitch within ranges; backwards from its last sample when
// the feedback plays in reverse. Nothing plays while the player's sound is off.
//
// How it plays: Event hands it to the sound-effect listener (a voice, no object); Cached plays
// on one source made at initialisation; Pool on the first free one of PoolSize sources made at
// initialisation, dropping the sound when every one plays; OnDemand makes an object "TempAudio"
// that is destroyed after the clip (it allocates: keep it out of steady play). The clips are
// looked up once, at initialisation, so Event, Cached and Pool plays allocate nothing.
class OrvaneFeedbackSound : public Engine::Feedback {
 public:
  enum class PlayMethods : int32_t { Event = 0, Cached = 1, OnDemand = 2, Pool = 3 };

  // When set it always wins over RandomSfx.
  std::string Sfx;
  std::vector<std::string> RandomSfx;
  // Buttons of the debug panel for TestPlaySound and TestStopSound.
  bool TestButton = false;
  bool TestStopButton = false;
  PlayMethods PlayMethod = PlayMethods::Event;
  int32_t PoolSize = 10;
  float MinVolume = 1.0f;
  float MaxVolume = 1.0f;
  float MinPitch = 1.0f;
  float MaxPitch = 1.0f;
  // Mixer group ("SFX", "UI"); empty keeps the source's (the mixer's default).
  std::string SfxAudioMixerGroup;

  static void Describe(Engine::Schema<OrvaneFeedbackSound>& s);
  // The length of Sfx, else of the longest clip of RandomSfx; 0 without any.
  float FeedbackDuration() const override { return GetDuration(); }

  float GetDuration() const;
  // The first source of the pool that does not play, or null.
  Engine::AudioSource* GetAudioSourceFromPool();
  // Plays Sfx (or a random clip) once with the ranges, at the feedback's position, on a test
  // object destroyed after the clip; TestStopSound stops it.
  void TestPlaySound();
  void TestStopSound();

  // The pool's sources (Pool) and the cached source (Cached), as initialisation made them.
  const std::vector<Engine::Ref<Engine::AudioSource>>& PoolSources() const { return Pool; }
  Engine::AudioSource* CachedSource() const;
  // The source of the latest play (Cached, Pool, OnDemand), or null.
  Engine::AudioSource* LastSource() const;

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override;
  void CustomStopFeedback(const Engine::Vector3& position, float intensity) override;

 private:
  using ClipPtr = std::shared_ptr<const Engine::AudioClip>;
  Engine::AudioSource* CreateAudioSource(Engine::SceneObject& owner, const std::string& name);
  void PlaySound(const std::string& name, const ClipPtr& clip, const Engine::Vector3& position, float intensity);
  void PlayAudioSource(Engine::AudioSource& source, const ClipPtr& clip, float volume, float pitch, int32_t timeSamples,
                       const std::string& group);
  void ResolveClips() const;
  void LogPlayed(const std::string& name, const Engine::AudioClip* clip, float pitch) const;

  // What Sfx and each RandomSfx entry name, looked up once there is an audio system (null for
  // a missing clip).
  mutable ClipPtr m_SfxClip;
  mutable std::vector<ClipPtr> m_RandomClips;
  mutable bool m_Resolved = false;
  // The index of the last random pick, or -1.
  int32_t RandomClip = -1;
  Engine::Ref<Engine::AudioSource> CachedAudioSource;
  std::vector<Engine::Ref<Engine::AudioSource>> Pool;
  float Duration = 0.0f;
  Engine::Ref<Engine::AudioSource> TempAudioSource;
  Engine::Ref<Engine::AudioSource> EditorAudioSource;
  FeedbackRandom m_Random;
};

}  // namespace Orvane::Feedbacks
