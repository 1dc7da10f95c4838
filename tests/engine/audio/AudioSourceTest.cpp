// Sources, one-shots, the sound-effect listener and the clip cache on a runtime's AudioSystem
// without a device: the voices keep the game's clock, which is what these behaviours follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/SoundEffectEvent.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

constexpr int FILE_RATE = 22050;
// Blip.wav lasts exactly 15 frames of 1/60 s (the fixture's frame time).
constexpr float BLIP_SECONDS = 0.25f;

class AudioSourceTest : public Orvane::Testing::EngineFixture {
 protected:
  AudioSourceTest() {
    m_Sounds =
        std::filesystem::temp_directory_path() / ("orvane-audio-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run could otherwise add its files to
    // this test.
    std::filesystem::remove_all(m_Sounds);
    std::filesystem::create_directories(m_Sounds);
    // 0.25 * 22050 is 5512.5, which the cast cuts to 5512 samples, so the clip ends just inside
    // its fifteenth frame.
    Orvane::Testing::WriteWav(m_Sounds / "Blip.wav",
                              Orvane::Testing::TestSignal(static_cast<int>(BLIP_SECONDS * FILE_RATE)), FILE_RATE);
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before a test starts the audio system.
    std::ofstream(m_Sounds / "Mixer.json")
        << R"({"m_DefaultGroup": "SFX", "m_Groups": [{"m_Name": "SFX"}, {"m_Name": "Music", "m_Volume": 0.5}]})";
    // PlayClipAtPoint is given no scene. Making the test scene the active one lets a test look for
    // leftover objects among its roots.
    m_Runtime->Scenes().SetActiveScene(&TestScene());
  }
  ~AudioSourceTest() override {
    m_Audio.reset();
    std::filesystem::remove_all(m_Sounds);
  }

  AudioSystem& Audio(int voices = Mixer::MAX_VOICES) {
    AudioSystem::Options options;
    options.m_OpenDevice = false;
    options.m_SoundsFolder = m_Sounds;
    options.m_Voices = voices;
    // Unlike a reset followed by a new system, this builds the new one before the old is
    // destroyed. The tests call it once each, so two systems never overlap.
    m_Audio = std::make_unique<AudioSystem>(*m_Runtime, options);
    return *m_Audio;
  }

  // Only the clip's name is stored here. A name that cannot be loaded therefore shows up when the
  // source plays, not when it is made.
  AudioSource* Source(const std::string& name, const std::string& clip = "Blip") {
    auto* source = SceneObject::Create(name, &TestScene())->AddComponent<AudioSource>();
    source->m_Clip = clip;
    return source;
  }

  std::filesystem::path m_Sounds;
  std::unique_ptr<AudioSystem> m_Audio;
};

TEST_F(AudioSourceTest, WithoutADeviceTheSystemStillKeepsTime) {
  AudioSystem& audio = Audio();
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(AudioSystem::Current(), &audio);
  EXPECT_FALSE(audio.GetMixer().HasOutput());
  AudioSource* source = Source("Source");
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Five frames are a third of the clip, so the position has moved on but the end is not reached.
  // The fifteen after them bring the total to 20, past the clip's 15.
  Frames(5);
  EXPECT_GT(source->TimeSamples(), 0);
  Frames(15);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotObjectsAreDestroyedAfterTheirClip) {
  struct Case {
    const char* name;
    float pitch;
    // The clip's 15 frames divided by the size of the pitch, rounded up: at pitch 2 that is 7.5,
    // so 8. A negative pitch changes the direction but not the duration.
    int framesHeard;  // frames of DT the sound lasts
  } cases[] = {{"pitch 1", 1.0f, 15}, {"pitch 2", 2.0f, 8}, {"backwards", -1.0f, 15}, {"half speed", 0.5f, 30}};
  Audio();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = AudioSource::PlayClipAtPoint("Blip", Vector3(1, 2, 3), 0.8f, c.pitch);
    ASSERT_NE(source, nullptr);
    // A Ref is held instead of a plain pointer because the object is destroyed during the loop;
    // the Ref then tests false, while a pointer would dangle.
    const Ref<SceneObject> object(&source->GetSceneObject());
    EXPECT_EQ(object->Name(), "One Shot Audio");
    EXPECT_EQ(object->GetTransform().Position(), Vector3(1, 2, 3));
    // The object must exist one frame before the expected end and be gone one frame after it. For
    // pitch 2 that means alive after 7 frames and gone after 9.
    Frames(c.framesHeard - 1);
    EXPECT_TRUE(object) << "gone before the clip ended";
    Frames(2);
    EXPECT_FALSE(object) << "still there after the clip ended";
  }
  EXPECT_EQ(AudioSource::PlayClipAtPoint("NoSuchClip", Vector3(0)), nullptr);
  Frames(1);
  // Covers the failed call as well: an unknown clip must not leave an empty object in the scene.
  EXPECT_TRUE(TestScene().Roots().empty());
}

TEST_F(AudioSourceTest, APoolOfTenSourcesDropsTheEleventhSoundAtTheVoiceLimit) {
  AudioSystem& audio = Audio(10);
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 11; ++i) pool.push_back(Source("PooledAudioSource" + std::to_string(i)));
  for (int i = 0; i < 11; ++i) {
    pool[i]->Play();
    // The eleventh source plays after ten frames, when the first still has five to go, so all ten
    // voices are in use.
    Frames(1);  // all eleven start within one clip's length
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(pool[i]->IsPlaying()) << i;
  // At the limit the new sound is dropped; no older voice is cut off to make room, as the loop
  // above confirms.
  EXPECT_FALSE(pool[10]->IsPlaying());
  EXPECT_EQ(audio.GetMixer().DroppedVoices(), 1u);
  EXPECT_TRUE(m_Log.Contains("10 voices are busy"));

  // Fifteen frames are enough for even the tenth source to finish. The source that was refused can
  // then play, so a drop has no lasting effect on it.
  Frames(15);
  pool[10]->Play();
  EXPECT_TRUE(pool[10]->IsPlaying());
}

TEST_F(AudioSourceTest, SourcesPlayOnStartOnlyWhenAskedAndFallSilentWhenDisabled) {
  Audio();
  AudioSource* quiet = Source("Quiet");
  AudioSource* eager = Source("Eager");
  // Set after the component was added but before the first frame, which is when the source looks
  // at it.
  eager->m_PlayOnStart = true;
  eager->m_Loop = true;
  Frames(1);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_TRUE(eager->IsPlaying());
  // Forty frames are more than two and a half times the clip's length, so a source that did not
  // loop would have stopped long before.
  Frames(40);
  EXPECT_TRUE(eager->IsPlaying()) << "a loop plays on";
  eager->GetSceneObject().SetActive(false);
  // Checked without running a frame in between: deactivating the object has to stop the voice at
  // once.
  EXPECT_FALSE(eager->IsPlaying());
  eager->Play();  // an inactive source does not play
  EXPECT_FALSE(eager->IsPlaying());
}

TEST_F(AudioSourceTest, TheListenerPlaysSoundEffectEvents) {
  AudioSystem& audio = Audio();
  // Building the audio system is what adds the listener. A count of 1 also shows that no listener
  // is left over from an earlier test.
  EXPECT_EQ(SoundEffectEvent::ListenerCount(), 1u);
  SoundEffectEvent event;
  event.m_Clip = "Blip";
  event.m_Group = "Music";
  const SoundEffectHandle once = SoundEffectEvent::Trigger(event);
  ASSERT_TRUE(once.IsValid());
  // The same event object is changed and sent again. The first sound goes on as a one-shot,
  // because it was started with the values from before.
  event.m_Loop = true;
  event.m_Pitch = -1.0f;
  const SoundEffectHandle looped = SoundEffectEvent::Trigger(event);
  ASSERT_TRUE(looped.IsValid());
  EXPECT_EQ(audio.GetMixer().ActiveVoices(), 2);

  // Twenty frames outlast the clip's fifteen, so the one-shot's handle goes stale while the looped
  // one stays valid until Stop.
  Frames(20);
  EXPECT_FALSE(audio.SoundEffects().IsPlaying(once));
  EXPECT_TRUE(audio.SoundEffects().IsPlaying(looped));
  SoundEffectEvent::Stop(looped);
  EXPECT_FALSE(audio.SoundEffects().IsPlaying(looped));

  // An unknown clip plays nothing and says so once; an unknown group plays in the default one.
  event.m_Clip = "Missing";
  EXPECT_FALSE(SoundEffectEvent::Trigger(event).IsValid());
  EXPECT_FALSE(SoundEffectEvent::Trigger(event).IsValid());
  EXPECT_EQ(m_Log.Count("no clip \"Missing\""), 1u);
  event.m_Clip = "Blip";
  event.m_Group = "Nowhere";
  EXPECT_TRUE(SoundEffectEvent::Trigger(event).IsValid());
  EXPECT_TRUE(SoundEffectEvent::Trigger(event).IsValid());
  EXPECT_EQ(m_Log.Count("no mixer group \"Nowhere\""), 1u);

  // Destroying the system must take its listener away as well; otherwise a later event would reach
  // an object that no longer exists.
  m_Audio.reset();
  EXPECT_EQ(SoundEffectEvent::ListenerCount(), 0u);
}

// Sources and events start, stop and end sounds every frame of play: after the first use of a
// clip and a group, none of it allocates.
TEST_F(AudioSourceTest, PlayingAndStoppingAllocateNothingOnceWarm) {
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  Audio();
  AudioSource* source = Source("Source");
  source->m_OutputGroup = "Music";
  SoundEffectEvent event;
  event.m_Clip = "Blip";
  event.m_Group = "SFX";
  // One round covers each way a sound starts and stops here: a source, a change of pitch while
  // playing, a one-shot, and an event stopped right after it is triggered.
  auto round = [&] {
    source->Play();
    source->SetPitch(1.5f);
    source->PlayOneShot("Blip", 0.5f);
    SoundEffectEvent::Stop(SoundEffectEvent::Trigger(event));
    m_Runtime->Frame(1.0f / 60.0f);
    source->Stop();
  };
  // The first rounds may allocate, for instance to load the clip. They run before the counter is
  // read, so only the steady state is measured.
  for (int i = 0; i < 3; ++i) round();
  const uint64_t before = AllocationCounter::Total();
  for (int i = 0; i < 100; ++i) round();
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
}

TEST_F(AudioSourceTest, BadSoundFilesPlayNothingAndAreReportedOnce) {
  // It starts with the RIFF tag but has no valid content after it, so opening the file works and
  // decoding it does not.
  std::ofstream(m_Sounds / "Broken.wav") << "RIFF not really a wave file";
  Audio();
  // Three different failures with one result: a file that cannot be decoded, a name that leads out
  // of the sounds folder, and a file that does not exist.
  for (const char* name : {"Broken", "../Blip", "Absent"}) {
    SCOPED_TRACE(name);
    AudioSource* source = Source(name, name);
    source->Play();
    // The second call fails in the same way but must not log again, which is why the count below
    // stays at 1.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(m_Log.Count(std::string("no clip \"") + name + "\""), 1u);
  }
  // Failed loads do not count as cached clips.
  EXPECT_EQ(m_Audio->Clips().Size(), 0u);
}

TEST_F(AudioSourceTest, GroupsComeFromTheMixerSettings) {
  AudioSystem& audio = Audio();
  ASSERT_EQ(audio.Groups().size(), 2u);
  // Indices follow the order in the fixture's Mixer.json: SFX is 0 and Music is 1. An empty name
  // means the default group, which is SFX there.
  EXPECT_EQ(audio.GroupIndex("Music"), 1);
  EXPECT_EQ(audio.GroupIndex(""), 0);
  EXPECT_FLOAT_EQ(audio.GetMixer().GroupVolume(1), 0.5f);
  EXPECT_TRUE(audio.SetGroupVolume("Music", 0.25f));
  EXPECT_FLOAT_EQ(audio.GetMixer().GroupVolume(1), 0.25f);
  // Master is not one of the two groups but is accepted as the name of the overall volume.
  EXPECT_TRUE(audio.SetGroupVolume("Master", 0.5f));
  // Muting sets the mixer's master volume to 0 without forgetting the 0.5 set above, which comes
  // back when the mute is lifted.
  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(audio.GetMixer().MasterVolume(), 0.0f);
  audio.SetMuted(false);
  EXPECT_FLOAT_EQ(audio.GetMixer().MasterVolume(), 0.5f);
  EXPECT_FALSE(audio.SetGroupVolume("UI", 1.0f));
}

TEST(MixerSettingsTest, BadSettingsKeepToWhatIsUsable) {
  Orvane::Testing::LogCapture log;
  // The echo is switched back on at the end of the test. The checks in between are EXPECTs, which
  // never return early; an ASSERT here could leave it off for later tests.
  Log::SetEchoToStderr(false);
  struct Case {
    const char* name;
    const char* text;
    // False only when the text cannot be parsed; the built-in groups then remain. Usable JSON with
    // bad entries still returns true after repair: a repeated group and one named Master are left
    // out, an unknown default becomes a group that exists, and an empty list becomes a single SFX.
    bool read;
    std::vector<std::string> groups;
    const char* defaultGroup;
    // Null where no particular message is required.
    const char* logged;
  } cases[] = {
      {"not JSON", "{", false, {"Music", "SFX", "UI"}, "SFX", "not valid JSON"},
      // An out-of-range number is held to its range with a warning; the rest of the file is read.
      {"a volume below 0", R"({"m_MasterVolume": -1})", true, {"Music", "SFX", "UI"}, "SFX", "m_MasterVolume"},
      {"a group twice and Master",
       R"({"m_Groups": [{"m_Name": "SFX"}, {"m_Name": "SFX"}, {"m_Name": "Master"}]})",
       true,
       {"SFX"},
       "SFX",
       "named twice"},
      {"an unknown default group",
       R"({"m_DefaultGroup": "Voice", "m_Groups": [{"m_Name": "Music"}]})",
       true,
       {"Music"},
       "Music",
       "not among the groups"},
      {"no groups", R"({"m_Groups": []})", true, {"SFX"}, "SFX", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    MixerSettings settings;
    EXPECT_EQ(MixerSettings::ReadText(c.text, "Mixer.json", settings), c.read);
    std::vector<std::string> names;
    for (const MixerGroupSettings& group : settings.m_Groups) names.push_back(group.m_Name);
    EXPECT_EQ(names, c.groups);
    EXPECT_EQ(settings.m_DefaultGroup, c.defaultGroup);
    if (c.logged) EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().front());
  }
  Log::SetEchoToStderr(true);
}

// The sounds the game ships: each one loads, is short, and the music loop closes on itself.
TEST(ShippedSoundsTest, EverySoundLoadsAndTheMusicLoops) {
  const std::filesystem::path folder = std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "sounds";
  // The cache is used on its own here, with no audio system or device behind it.
  AudioClipCache cache(folder, FILE_RATE);
  for (const char* name : {"Shot", "Hit", "Break", "Coin", "GatePass", "GateUp", "WeaponChange", "ClonePop",
                           "ButtonClick", "LevelComplete", "LevelFail", "MusicLoop"}) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const AudioClip> clip = cache.Get(name);
    // Fatal, because the checks below read through the pointer. The first missing sound ends the
    // test.
    ASSERT_NE(clip, nullptr);
    const bool music = std::string(name) == "MusicLoop";
    EXPECT_LE(clip->Length(), music ? 10.0f : 2.0f);
    EXPECT_GE(clip->Length(), music ? 2.0f : 0.04f);
    const float* data = clip->Data();
    // The samples are interleaved stereo, so frame i has its left sample at 2 * i and the last
    // left sample is at 2 * last.
    const int last = clip->Frames() - 1;
    if (music) {
      // Across the seam the step is no bigger than a typical step inside the loop.
      double typical = 0.0;
      for (int i = 1; i <= last; ++i) typical += std::fabs(data[2 * i] - data[2 * (i - 1)]);
      // There are last steps between last + 1 frames, so this gives the mean step of the left
      // channel.
      typical /= last;
      // A loop jumps from its last frame to its first. That jump may be up to four times the mean
      // step, which leaves room for steeper parts of the wave.
      EXPECT_LT(std::fabs(data[0] - data[2 * last]), 4.0 * typical);
    } else {
      // Effects start and end in silence: no click either side.
      EXPECT_LT(std::fabs(data[0]), 0.01f);
      EXPECT_LT(std::fabs(data[2 * last]), 0.01f);
    }
  }
  MixerSettings settings = MixerSettings::Load(folder / "Mixer.json");
  std::vector<std::string> names;
  for (const MixerGroupSettings& group : settings.m_Groups) names.push_back(group.m_Name);
  // The order matters as well as the names, since a group's index is its place in this list.
  EXPECT_EQ(names, (std::vector<std::string>{"Music", "SFX", "UI"}));
}

}  // namespace
