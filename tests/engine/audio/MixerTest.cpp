// The mixer driven directly: the test is the audio callback, mixing into its own buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::Correlation;
using Orvane::Testing::LeftChannel;
using Orvane::Testing::Sounding;
using Orvane::Testing::TestSignal;

namespace {

// MakeClip passes this as both rates by default, so at pitch 1 one clip frame is one output frame
// and the tests can count in either.
constexpr int RATE = 48000;
// Not a multiple of the 512-frame block: 2000 frames mix as 512, 512, 512 and 464, so a short last
// block is covered too.
constexpr int CLIP_FRAMES = 2000;

std::shared_ptr<const AudioClip> MakeClip(const std::vector<float>& samples, int rate = RATE) {
  return AudioClip::FromSamples("Test", samples, 1, rate, RATE);
}

// Mixes `frames` frames in device-sized blocks, as a callback would, and returns them.
std::vector<float> MixFrames(Mixer& mixer, int frames, int block = 512) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  // `at` counts frames while the buffer holds two floats a frame, hence the doubled offset. The
  // min keeps the last block from writing past the end of the buffer.
  for (int at = 0; at < frames; at += block) mixer.Mix(out.data() + 2 * at, std::min(block, frames - at));
  return out;
}

std::vector<float> Reversed(const std::vector<float>& samples) { return {samples.rbegin(), samples.rend()}; }

// What pitch 2 should give: samples 0, 2, 4 and so on, 1000 of them from a clip of 2000.
std::vector<float> EveryOther(const std::vector<float>& samples) {
  std::vector<float> out;
  for (size_t i = 0; i < samples.size(); i += 2) out.push_back(samples[i]);
  return out;
}

// One way to play the clip. With a negative pitch, start samples 0 and -1 both expect the whole
// clip reversed.
struct RateCase {
  const char* name;
  float pitch;
  int32_t startSample;
  // What should sound: the clip as it is, every other sample, or backwards.
  std::vector<float> (*expected)(const std::vector<float>&);
};

TEST(MixerTest, PlaysTheClipAtItsRateAndBackwards) {
  const std::vector<float> signal = TestSignal(CLIP_FRAMES);
  const RateCase cases[] = {
      {"pitch 1", 1.0f, 0, [](const std::vector<float>& s) { return s; }},
      {"pitch 2", 2.0f, 0, EveryOther},
      {"pitch -1 from sample 0", -1.0f, 0, Reversed},
      {"pitch -1 from the last sample", -1.0f, -1, Reversed},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    VoiceParams params;
    params.m_Pitch = c.pitch;
    params.m_StartSample = c.startSample;
    ASSERT_TRUE(mixer.Play(MakeClip(signal), params).IsValid());
    // 6000 frames outlast the slowest case, so silence follows the clip and Sounding trims it. No
    // sample of the signal is smaller than 0.1, so the trim cannot eat into the clip itself.
    const std::vector<float> heard = Sounding(LeftChannel(MixFrames(mixer, 3 * CLIP_FRAMES)));
    const std::vector<float> expected = c.expected(signal);
    // Must come before the correlation, which compares just the shorter length and would let a
    // clip cut short pass.
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_GT(Correlation(heard, expected), 0.9999);
    // Not the clip the other way round: the two are unrelated noise.
    EXPECT_LT(std::abs(Correlation(heard, c.pitch < 0 ? signal : Reversed(signal))), 0.1);
  }
}

TEST(MixerTest, ClipsAtAnotherRatePlayAtTheirOwnSpeed) {
  // A 24 kHz clip of a slow sine, mixed at 48 kHz: twice as many frames, the same tone.
  std::vector<float> sine(1200);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
  auto clip = AudioClip::FromSamples("Slow", sine, 1, 24000, 24000);
  Mixer mixer;
  mixer.Play(clip, {});
  const std::vector<float> heard = LeftChannel(MixFrames(mixer, 4000));
  std::vector<float> expected(2400);
  // Half the step of the clip's sine: 1200 samples at 24 kHz last 0.05 s, which is 2400 frames at
  // 48 kHz, so the phase moves half as far per frame.
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = 0.5f * std::sin(static_cast<float>(i) * 0.025f);
  // Frames 2398 and 2399 fall on clip positions 1199 and 1199.5, at and past the last sample, so
  // the comparison stops before them.
  EXPECT_GT(Correlation({heard.begin(), heard.begin() + 2398}, {expected.begin(), expected.begin() + 2398}), 0.999);
  EXPECT_LT(std::fabs(heard[2500]), 1e-6f);
}

TEST(MixerTest, GroupAndMasterVolumesScaleWhatIsHeard) {
  struct Case {
    const char* name;
    int group;
    float groupVolume;
    float master;
    // Group volume times master volume, the factor expected on each sample.
    float gain;
  } cases[] = {
      {"group at volume 0 is silent", 1, 0.0f, 1.0f, 0.0f},
      {"master at 0 silences every group", 0, 1.0f, 0.0f, 0.0f},
      {"group and master multiply", 2, 0.5f, 0.5f, 0.25f},
  };
  const std::vector<float> signal = TestSignal(CLIP_FRAMES);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    mixer.SetGroupVolume(c.group, c.groupVolume);
    mixer.SetMasterVolume(c.master);
    VoiceParams params;
    params.m_Group = c.group;
    mixer.Play(MakeClip(signal), params);
    const std::vector<float> heard = LeftChannel(MixFrames(mixer, CLIP_FRAMES));
    float worst = 0.0f;
    // Compares sample by sample because a correlation ignores scale and could not tell one gain
    // from another. Starting at frame 0 also means the volumes must hold in full from the first
    // frame.
    for (int i = 0; i < CLIP_FRAMES; ++i) worst = std::max(worst, std::fabs(heard[i] - c.gain * signal[i]));
    EXPECT_LT(worst, 1e-5f);
  }
}

TEST(MixerTest, VoicesBeyondTheLimitAreDroppedNotStolen) {
  Orvane::Testing::LogCapture log;
  // The warning is provoked on purpose, so it is kept off stderr. The last line turns the echo on
  // again for later tests.
  Log::SetEchoToStderr(false);
  const std::vector<float> signal = TestSignal(CLIP_FRAMES);
  auto clip = MakeClip(signal);
  Mixer mixer(Mixer::Settings{RATE, 10});
  VoiceParams quiet;
  // Ten voices of 0.05 add up to half the clip, at most 0.25 in size, well inside the range of -1
  // to 1.
  quiet.m_Volume = 0.05f;
  std::vector<VoiceHandle> voices;
  for (int i = 0; i < 11; ++i) voices.push_back(mixer.Play(clip, quiet));

  for (int i = 0; i < 10; ++i) EXPECT_TRUE(mixer.IsPlaying(voices[i])) << i;
  EXPECT_FALSE(voices[10].IsValid());
  EXPECT_EQ(mixer.DroppedVoices(), 1u);
  EXPECT_EQ(log.Count("voices are busy"), 1u);
  // The ten heard are the first ten, whole: ten times the clip at 0.05.
  const std::vector<float> heard = LeftChannel(MixFrames(mixer, CLIP_FRAMES));
  for (int i = 0; i < CLIP_FRAMES; i += 97) EXPECT_NEAR(heard[i], 0.5f * signal[i], 1e-5f);

  // Once they have ended a voice is free again; further drops are counted, not warned again.
  mixer.Play(clip, quiet);
  // Mixing the whole clip above did not free the voices, so the Play just before this is the
  // second drop. They end when the game clock moves past the clip, 2000 / 48000 or about 0.042 s.
  mixer.Advance(static_cast<double>(CLIP_FRAMES) / RATE);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_TRUE(mixer.Play(clip, quiet).IsValid());
  EXPECT_EQ(mixer.DroppedVoices(), 2u);
  EXPECT_EQ(log.Count("voices are busy"), 1u);
  Log::SetEchoToStderr(true);
}

TEST(MixerTest, VoicesEndOnTheGameClock) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    double endsAfter;  // seconds; 0 for never
  } cases[] = {
      {"pitch 1", 1.0f, false, 1.0},          {"pitch 2 takes half as long", 2.0f, false, 0.5},
      {"backwards", -1.0f, false, 1.0},       {"half speed backwards", -0.5f, false, 2.0},
      {"a loop never ends", 1.0f, true, 0.0},
  };
  auto clip = MakeClip(TestSignal(RATE));  // one second
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    // Nothing calls Mix in this test, so the voices have to end through Advance alone.
    mixer.SetHasOutput(false);
    VoiceParams params;
    params.m_Pitch = c.pitch;
    params.m_Loop = c.loop;
    const VoiceHandle voice = mixer.Play(clip, params);
    // A loop is followed for ten seconds, ten times the length of the clip.
    const double end = c.endsAfter > 0 ? c.endsAfter : 10.0;
    // Checks 0.02 s either side of the expected end: at pitch 2 the voice still plays at 0.48 s
    // and is gone at 0.52 s.
    mixer.Advance(end - 0.02);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Advance(0.04);
    EXPECT_EQ(mixer.IsPlaying(voice), c.endsAfter == 0.0);
    // For the cases that have ended this stops a finished voice, which must do no harm; for the
    // loop it is what ends it.
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
}

TEST(MixerTest, StopFadesOutWithoutAClick) {
  // A constant level, so a step between neighbouring frames can come from the fade alone.
  std::vector<float> loud(RATE, 0.8f);
  Mixer mixer;
  const VoiceHandle voice = mixer.Play(MakeClip(loud), {});
  MixFrames(mixer, 256);
  mixer.Stop(voice);
  // Small blocks, so the fade must carry across callbacks.
  const std::vector<float> heard = LeftChannel(MixFrames(mixer, 512, 32));
  float biggestStep = 0.0f;
  for (size_t i = 1; i < heard.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(heard[i] - heard[i - 1]));
  // A straight fade from 0.8 drops 0.8 / RAMP_FRAMES a frame; half as much again is allowed. A
  // hard cut would show up as one step of 0.8.
  EXPECT_LT(biggestStep, 0.8f / Mixer::RAMP_FRAMES * 1.5f);
  EXPECT_EQ(heard[Mixer::RAMP_FRAMES + 1], 0.0f);
  EXPECT_EQ(heard.back(), 0.0f);
}

TEST(MixerTest, AClipLivesWhileTheCallbackMayReadIt) {
  // One voice, so the second Play has to reuse the slot that held the first clip.
  Mixer mixer(Mixer::Settings{RATE, 1});
  auto first = MakeClip(TestSignal(CLIP_FRAMES));
  std::weak_ptr<const AudioClip> watch = first;
  mixer.Play(first, {});
  // Drops the test's own reference, leaving `watch` to report whether anything in the mixer still
  // holds the clip.
  first.reset();
  mixer.Advance(1.0);  // ended on the game's clock...
  EXPECT_FALSE(watch.expired());
  mixer.Play(MakeClip(TestSignal(CLIP_FRAMES, 9)), {});
  mixer.Advance(0.0);  // ...and replaced, but the callback has not taken the new voice yet
  EXPECT_FALSE(watch.expired());
  MixFrames(mixer, 64);
  // The first clip may go once Mix has run with the new voice in place. This Advance on the game's
  // side gives the mixer the chance to let go before the check.
  mixer.Advance(0.0);
  EXPECT_TRUE(watch.expired());
}

TEST(MixerTest, MixingAllocatesNothing) {
  if (!AllocationCounter::IsCounting()) GTEST_SKIP() << "the counting operator new is not linked";
  Mixer mixer;
  auto clip = MakeClip(TestSignal(CLIP_FRAMES));
  for (int i = 0; i < Mixer::MAX_VOICES; ++i) {
    VoiceParams params;
    // Alternates direction and varies speed (0.5, -0.55, 0.6 and so on), so forward and backward
    // reading at uneven steps are both measured. Looping keeps the voices sounding through the 100
    // blocks.
    params.m_Pitch = (i % 2 ? -1.0f : 1.0f) * (0.5f + 0.05f * i);
    params.m_Loop = true;
    params.m_Volume = 0.03f;
    mixer.Play(clip, params);
  }
  std::vector<float> buffer(2 * 512);
  // Taken after the clip, voices and buffer exist, so their allocations are not counted.
  const AllocationCounter::Counts before = AllocationCounter::Now();
  for (int block = 0; block < 100; ++block) {
    // Changes the volume every tenth block, from 0.5 up to 1.4, so that mixing after a volume
    // change is measured as well.
    if (block % 10 == 0) mixer.SetGroupVolume(0, 0.5f + 0.01f * block);
    mixer.Mix(buffer.data(), 512);
  }
  const AllocationCounter::Counts during = AllocationCounter::Now() - before;
  EXPECT_EQ(during.Total(), 0u);
}

}  // namespace
