// The whole path to a real SDL audio device: SDL's disk driver writes what the callback mixed
// to a file, float stereo at the rate asked for, and the test finds the sound in it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::Correlation;
using Orvane::Testing::LeftChannel;
using Orvane::Testing::Sounding;
using Orvane::Testing::TestSignal;

namespace {

constexpr int RATE = 48000;
// At 48000 Hz this is about 10.7 ms of sound, and the clip of 4000 frames spans nearly eight such
// buffers.
constexpr int BUFFER = 512;
constexpr int CLIP_FRAMES = 4000;

class AudioDeviceTest : public Orvane::Testing::EngineFixture {
 protected:
  AudioDeviceTest() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and the test name keep test programs that run side by side from writing into
    // each other's files.
    m_Folder = std::filesystem::temp_directory_path() / ("orvane-audio-device-" + std::to_string(::getpid()) + name);
    std::filesystem::create_directories(m_Folder);
    m_File = m_Folder / "mixed.raw";
    // SDL looks at these variables when it opens the device, so they have to be set before Open is
    // called.
    setenv("SDL_DISKAUDIOFILE", m_File.c_str(), 1);
    // Milliseconds the disk driver waits per buffer: a few times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
  }
  ~AudioDeviceTest() override {
    // The device goes first, because it keeps writing into the folder until it is closed.
    m_Audio.reset();
    std::filesystem::remove_all(m_Folder);
  }

  AudioSystem& Open(const std::string& driver = "disk") {
    // Closes the previous device before the next is built. With the assignment below alone, the
    // new system would be constructed while the old one still had the same output file open.
    m_Audio.reset();
    AudioSystem::Options options;
    options.m_Driver = driver;
    options.m_SampleRate = RATE;
    options.m_BufferFrames = BUFFER;
    options.m_SoundsFolder = m_Folder;
    m_Audio = std::make_unique<AudioSystem>(*m_Runtime, options);
    return *m_Audio;
  }

  size_t FileFrames() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_File, ec);
    // A frame is two floats, 8 bytes, so 4096 bytes make 512 frames. A frame still being written
    // is rounded away, and a file that does not exist yet counts as 0.
    return ec ? 0 : static_cast<size_t>(size) / (2 * sizeof(float));
  }

  // Waits until the device has written `frames` more frames (or ten seconds have passed).
  void WaitForFrames(size_t frames) {
    const size_t target = FileFrames() + frames;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileFrames() < target && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A fatal assertion in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    ASSERT_GE(FileFrames(), target) << "the disk driver wrote too little";
  }

  // Closes the device (which flushes the file) and reads the left channel of what it wrote.
  std::vector<float> CloseAndRead() {
    m_Audio.reset();
    return LeftChannel(Orvane::Testing::ReadFloats(m_File));
  }

  std::filesystem::path m_Folder;
  std::filesystem::path m_File;
  std::unique_ptr<AudioSystem> m_Audio;
};

TEST_F(AudioDeviceTest, TheDiskDriverRecordsTheClipAtItsPitch) {
  const std::vector<float> signal = TestSignal(CLIP_FRAMES);
  std::vector<float> reversed(signal.rbegin(), signal.rend()), everyOther;
  // At pitch 2 the mixer steps two samples at a time, so samples 0, 2, 4 and so on are expected:
  // 2000 of the 4000.
  for (size_t i = 0; i < signal.size(); i += 2) everyOther.push_back(signal[i]);
  struct Case {
    const char* name;
    float pitch;
    const std::vector<float>& expected;
  } cases[] = {{"pitch 1", 1.0f, signal}, {"pitch 2", 2.0f, everyOther}, {"reversed", -1.0f, reversed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSystem& audio = Open();
    ASSERT_TRUE(audio.HasDevice());
    ASSERT_EQ(audio.Driver(), "disk");
    ASSERT_EQ(audio.SampleRate(), RATE);
    auto* source = SceneObject::Create("Source", &TestScene())->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("Signal", signal, 1, RATE, RATE));
    source->m_Pitch = c.pitch;
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // Eight buffers beyond the clip's length leave room for the delay before the source is first
    // mixed and for the clip's tail.
    WaitForFrames(CLIP_FRAMES + 8 * BUFFER);
    Destroy(&source->GetSceneObject());
    const std::vector<float> heard = Sounding(CloseAndRead());
    ASSERT_EQ(heard.size(), c.expected.size());
    EXPECT_GT(Correlation(heard, c.expected), 0.9999);
    Frames(1);
  }
}

TEST_F(AudioDeviceTest, TheAudioThreadAllocatesNothingWhileMixing) {
  // Without the counting operator the counters could not show an allocation, and the test would
  // pass without proving anything.
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  AudioSystem& audio = Open();
  ASSERT_TRUE(audio.HasDevice());
  auto clip = AudioClip::FromSamples("Signal", TestSignal(CLIP_FRAMES), 1, RATE, RATE);
  WaitForFrames(2 * BUFFER);  // the device thread is up and running
  const AllocationCounter::Counts before = AllocationCounter::Now();
  for (int i = 0; i < Mixer::MAX_VOICES; ++i) {
    VoiceParams params;
    // Even voices play forwards and odd ones backwards, each a little faster than the last: 0.5,
    // -0.55, 0.6, -0.65. Most of these pitches fall between samples.
    params.m_Pitch = (i % 2 ? -1.0f : 1.0f) * (0.5f + 0.05f * i);
    // Forty buffers are 20480 frames, several times the clip, so the voices have to loop to stay
    // busy for the whole measurement.
    params.m_Loop = true;
    params.m_Volume = 0.03f;
    ASSERT_TRUE(audio.GetMixer().Play(clip, params).IsValid());
  }
  WaitForFrames(40 * BUFFER);
  audio.GetMixer().StopAll();
  // Keeps the measurement open for a few more buffers, so that the stopping of the voices is
  // covered too.
  WaitForFrames(4 * BUFFER);
  const AllocationCounter::Counts during = AllocationCounter::Now() - before;
  // Only other threads are compared, since this thread may allocate while it starts voices and
  // polls the file.
  EXPECT_EQ(during.m_OtherThreads, 0u);
  // Guards against an empty success: at least 15360 frames must have sounded while nothing was
  // allocated.
  EXPECT_GT(Sounding(CloseAndRead()).size(), static_cast<size_t>(30 * BUFFER));
}

TEST_F(AudioDeviceTest, WithoutASoundDeviceItFallsBackToTheDummyDriverAndSaysSoOnce) {
  AudioSystem& audio = Open("no-such-driver");
  EXPECT_TRUE(audio.HasDevice());
  EXPECT_EQ(audio.Driver(), "dummy");
  EXPECT_EQ(m_Log.Count("no sound device"), 1u);
  auto* source = SceneObject::Create("Source", &TestScene())->AddComponent<AudioSource>();
  source->SetClip(AudioClip::FromSamples("Signal", TestSignal(CLIP_FRAMES), 1, RATE, RATE));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The clip lasts 4000 / 48000 s, about 0.083 s or five frames of 1/60 s, so ten frames are
  // enough for it to end.
  Frames(10);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(m_Log.Count("no sound device"), 1u);
}

}  // namespace
