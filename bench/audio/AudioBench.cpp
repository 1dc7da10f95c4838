// What the mixer costs against the real-time budget: mixing one second of 48 kHz stereo with
// every voice busy at fractional pitches (forwards and backwards) must take a small part of a
// second on one core, and the callback must allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"

using namespace Orvane::Engine;

namespace {

constexpr int RATE = 48000;
constexpr int BLOCK = 512;

std::vector<std::shared_ptr<const AudioClip>> Clips() {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (int c = 0; c < 4; ++c) {
    // Half a second to two seconds of a decaying two-tone, at the files' rate (the mixer's).
    std::vector<float> samples(static_cast<size_t>(RATE / 2 * (c + 1)));
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(RATE);
      samples[i] =
          0.5f * std::exp(-3.0f * t) * (std::sin(6.2832f * 440.0f * (c + 1) * t) + std::sin(6.2832f * 97.0f * t));
    }
    clips.push_back(AudioClip::FromSamples("Bench" + std::to_string(c), samples, 1, RATE, RATE));
  }
  return clips;
}

// Every voice busy for the whole second: looped clips at pitches from -2 to 2, none integral.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  const auto clips = Clips();
  Mixer mixer;
  for (int i = 0; i < Mixer::MAX_VOICES; ++i) {
    VoiceParams params;
    params.m_Pitch = (i % 2 ? -1.0f : 1.0f) * (0.37f + 0.051f * i);
    params.m_Loop = true;
    params.m_Volume = 0.05f;
    params.m_Group = i % 3;
    mixer.Play(clips[i % clips.size()], params);
  }
  std::vector<float> buffer(2 * BLOCK);
  double seconds = 0.0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t before = AllocationCounter::Total();
    for (int frames = 0; frames < RATE; frames += BLOCK) {
      mixer.Mix(buffer.data(), BLOCK);
      benchmark::DoNotOptimize(buffer.data());
    }
    allocations += AllocationCounter::Total() - before;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (mixer.ActiveVoices() != Mixer::MAX_VOICES) state.SkipWithError("voices ended");
  // Share of one core that real-time playback of these 32 voices takes.
  state.counters["percent_of_one_core"] = 100.0 * seconds / static_cast<double>(state.iterations());
  state.counters["callback_allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

// A second of play as the game drives it: 60 frames, each moving the voices on and starting
// four one-shots (the oldest drop out as the voices fill), with the callback mixing between
// frames. Both threads' work, and both must allocate nothing.
void BM_GameSecondWithOneShots(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  const auto clips = Clips();
  Mixer mixer;
  std::vector<float> buffer(2 * (RATE / 60));
  int played = 0;
  auto second = [&] {
    for (int frame = 0; frame < 60; ++frame) {
      mixer.Advance(1.0 / 60.0);
      for (int i = 0; i < 4; ++i, ++played) {
        VoiceParams params;
        params.m_Pitch = 0.8f + 0.1f * static_cast<float>(played % 5);
        params.m_Volume = 0.3f;
        mixer.Play(clips[played % clips.size()], params);
      }
      mixer.Mix(buffer.data(), RATE / 60);
    }
  };
  // The first second fills the voices and warns once of the drops that follow.
  second();
  const uint64_t dropped = mixer.DroppedVoices();
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCounter::Total();
    second();
    allocations += AllocationCounter::Total() - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["dropped_per_second"] =
      static_cast<double>(mixer.DroppedVoices() - dropped) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameSecondWithOneShots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
