// The sound and haptic feedbacks and the settings switch, on the game's own sounds and an
// audio system without a device (its voices keep the game's clock, which these follow).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/services/Haptics.h"
#include "game/data/PlayerData.h"
#include "game/feedbacks/FeedbackSettings.h"
#include "game/feedbacks/OrvaneFeedbackHaptics.h"
#include "game/feedbacks/OrvaneFeedbackSound.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using namespace Orvane::Engine;
using Feedbacks::OrvaneFeedbackHaptics;
using Feedbacks::OrvaneFeedbackSound;

namespace {

constexpr float DT = 0.01f;

class RecordingHaptics : public HapticDevice {
 public:
  void Play(HapticRequest request, const HapticPattern&) override { m_Requests.push_back(request); }
  std::vector<HapticRequest> m_Requests;
};

class SoundHapticsFeedbacksTest : public Testing::GameFixture {
 protected:
  SoundHapticsFeedbacksTest() {
    m_Runtime->Scenes().SetActiveScene(&TestScene());
    AudioSystem::Options options;
    options.m_OpenDevice = false;
    m_Audio = std::make_unique<AudioSystem>(*m_Runtime, options);
    Settings() = {};
  }
  ~SoundHapticsFeedbacksTest() override {
    Settings() = {};
    Haptics::SetDevice(nullptr);
    m_Runtime->Scenes().UnloadAll();
    m_Audio.reset();
  }
  static Data::Local::SettingsData& Settings() { return Data::Local::PlayerData::Instance()->m_Data.m_Settings; }

  template <class T>
  T* Feedback(const std::string& name = "Feedbacks") {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->AddComponent<FeedbackPlayer>();
    return object->AddComponent<T>();
  }
  OrvaneFeedbackSound* Sound(OrvaneFeedbackSound::PlayMethods method, const std::string& clip) {
    auto* sound = Feedback<OrvaneFeedbackSound>();
    sound->PlayMethod = method;
    sound->Sfx = clip;
    Frames(1, DT);
    return sound;
  }
  int Voices() const { return m_Audio->GetMixer().ActiveVoices(); }

  std::unique_ptr<AudioSystem> m_Audio;
};

// Ten pooled sources, eleven plays well within the clip: ten play, the eleventh is dropped; once
// the clip has ended the pool plays again.
TEST_F(SoundHapticsFeedbacksTest, APoolOfTenDropsTheEleventhSound) {
  OrvaneFeedbackSound* sound = Sound(OrvaneFeedbackSound::PlayMethods::Pool, "LevelComplete");
  ASSERT_EQ(sound->PoolSources().size(), 10u);
  const float length = sound->FeedbackDuration();
  ASSERT_GT(length, 11 * DT);
  for (int i = 0; i < 11; ++i) {
    sound->Play(Vector3(0.0f), 1.0f);
    EXPECT_EQ(sound->LastSource() != nullptr, i < 10) << "play " << i;
    Frames(1, DT);
  }
  EXPECT_EQ(Voices(), 10);
  Frames(static_cast<int>(length / DT) + 2, DT);
  EXPECT_EQ(Voices(), 0);
  sound->Play(Vector3(0.0f), 1.0f);
  EXPECT_NE(sound->LastSource(), nullptr);
  EXPECT_EQ(Voices(), 1);
}

// An OnDemand sound has an object of its own, placed at the play position and gone after the
// clip; a reversed play runs backwards from the last sample.
TEST_F(SoundHapticsFeedbacksTest, OnDemandSourcesAreDestroyedAfterTheirClip) {
  OrvaneFeedbackSound* sound = Sound(OrvaneFeedbackSound::PlayMethods::OnDemand, "Coin");
  sound->m_Timing.m_PlayDirection = FeedbackDirection::Reverse;
  sound->Play(Vector3(1, 2, 3), 1.0f);
  AudioSource* source = sound->LastSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetSceneObject().Name(), "TempAudio");
  EXPECT_EQ(source->GetSceneObject().GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_LT(source->m_Pitch, 0.0f);
  EXPECT_EQ(source->m_TimeSamples, source->Clip()->Samples() - 1);
  EXPECT_TRUE(source->IsPlaying());
  Frames(static_cast<int>(sound->FeedbackDuration() / DT) + 2, DT);
  EXPECT_EQ(TestScene().Find("TempAudio"), nullptr);
  EXPECT_EQ(sound->LastSource(), nullptr);
}

// With the sound switched off no method reaches the mixer (and no object is made); switched
// on, each one plays.
TEST_F(SoundHapticsFeedbacksTest, WithSoundOffNothingReachesTheMixer) {
  using Methods = OrvaneFeedbackSound::PlayMethods;
  for (const bool on : {false, true}) {
    for (const Methods method : {Methods::Event, Methods::Cached, Methods::OnDemand, Methods::Pool}) {
      SCOPED_TRACE(static_cast<int>(method) + (on ? 10 : 0));
      Settings().m_IsSoundOn = on;
      OrvaneFeedbackSound* sound = Sound(method, "Hit");
      sound->Get<FeedbackPlayer>()->PlayFeedbacks();
      EXPECT_EQ(Voices(), on ? 1 : 0);
      EXPECT_EQ(TestScene().Find("TempAudio") != nullptr, on && method == Methods::OnDemand);
      Destroy(&sound->GetSceneObject());
      m_Audio->GetMixer().StopAll();
      Frames(static_cast<int>(sound->FeedbackDuration() / DT) + 2, DT);
    }
  }
}

// A random pick among three clips: each comes up, and the duration is the longest of them.
TEST_F(SoundHapticsFeedbacksTest, RandomClipsAreEachPickedAndTheLongestSetsTheDuration) {
  auto* sound = Feedback<OrvaneFeedbackSound>();
  sound->PlayMethod = OrvaneFeedbackSound::PlayMethods::Cached;
  sound->RandomSfx = {"Hit", "Coin", "Shot"};
  Frames(1, DT);
  float longest = 0.0f;
  for (const char* name : {"Hit", "Coin", "Shot"}) longest = std::max(longest, m_Audio->Clip(name)->Length());
  EXPECT_FLOAT_EQ(sound->FeedbackDuration(), longest);
  std::vector<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    sound->Play(Vector3(0.0f), 1.0f);
    heard.push_back(sound->CachedSource()->Clip()->Name());
  }
  for (const char* name : {"Hit", "Coin", "Shot"}) EXPECT_NE(std::count(heard.begin(), heard.end(), name), 0) << name;
}

// Each type asks for its own request (light by default); with haptics off none is made.
TEST_F(SoundHapticsFeedbacksTest, HapticsMapToTheSevenRequestsAndNoneWhenSwitchedOff) {
  using Types = OrvaneFeedbackHaptics::HapticTypes;
  RecordingHaptics device;
  Haptics::SetDevice(&device);
  auto* haptic = Feedback<OrvaneFeedbackHaptics>();
  EXPECT_EQ(haptic->HapticType, Types::Light);
  const std::pair<Types, HapticRequest> table[] = {{Types::Warning, HapticRequest::Warning},
                                                   {Types::Success, HapticRequest::Success},
                                                   {Types::Fail, HapticRequest::Failure},
                                                   {Types::Light, HapticRequest::LightImpact},
                                                   {Types::Medium, HapticRequest::MediumImpact},
                                                   {Types::Heavy, HapticRequest::HeavyImpact},
                                                   {Types::Selection, HapticRequest::SelectionChange},
                                                   {static_cast<Types>(42), HapticRequest::SelectionChange}};
  std::vector<HapticRequest> expected;
  for (const auto& [type, request] : table) {
    haptic->HapticType = type;
    haptic->Get<FeedbackPlayer>()->PlayFeedbacks();
    expected.push_back(request);
  }
  EXPECT_EQ(device.m_Requests, expected);
  Settings().m_IsHapticOn = false;
  haptic->Get<FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_EQ(device.m_Requests.size(), expected.size());
}

// The switch holds the runtime to the settings: sound off mutes the mixer and stops the music,
// on plays it again; haptics off disables the service, so not even other code's requests go.
TEST_F(SoundHapticsFeedbacksTest, SettingsSwitchFollowsThePlayersSwitches) {
  SceneObject* music = SceneObject::Create("Music", &TestScene());
  auto* source = music->AddComponent<AudioSource>();
  source->m_Clip = "MusicLoop";
  source->m_Loop = true;
  music->AddComponent<Feedbacks::FeedbackSettings>()->m_Music.emplace_back(source);
  Frames(1, DT);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(m_Audio->IsMuted());

  Settings().m_IsSoundOn = false;
  Settings().m_IsHapticOn = false;
  Frames(1, DT);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Voices(), 0);
  EXPECT_TRUE(m_Audio->IsMuted());
  EXPECT_FALSE(Haptics::IsEnabled());

  Settings() = {};
  Frames(1, DT);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(m_Audio->IsMuted());
  EXPECT_TRUE(Haptics::IsEnabled());
}

}  // namespace
