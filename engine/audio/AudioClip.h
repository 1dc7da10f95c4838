#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Orvane::Engine {

// A sound ready for the mixer: its samples converted once, at load, to the mixer's format
// (32-bit float, stereo interleaved, at the mixer's rate). Immutable once made, so the audio
// callback reads it without a lock; held by shared_ptr, and the mixer keeps a clip alive while
// a voice may still read it.
//
// Positions that callers see (Samples(), a source's start sample) count the clip's own
// samples at its own rate, as the file has them, whatever rate the device runs at.
class AudioClip {
 public:
  static constexpr int CHANNELS = 2;

  // Reads a WAV file (any format SDL_LoadWAV reads: 8/16/32-bit PCM, float, mono or stereo) and
  // converts it for a mixer running at `mixRate`. Null with the reason in `error` when the file
  // is missing, not a WAV or empty.
  static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path, int mixRate, std::string& error);
  // From samples in memory (code-made sounds, tests): `channels` (1 or 2) interleaved at
  // `sourceRate`, converted for `mixRate`. Null when there are no samples or the format is bad.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                      int sourceRate, int mixRate);

  const std::string& Name() const { return m_Name; }
  // Length in the clip's own samples (frames), and its own rate.
  int32_t Samples() const { return m_Samples; }
  int32_t Frequency() const { return m_Frequency; }
  // Seconds at pitch 1.
  float Length() const { return m_Frequency > 0 ? static_cast<float>(m_Samples) / m_Frequency : 0.0f; }

  // The converted data: Frames() stereo frames at MixRate().
  int32_t Frames() const { return static_cast<int32_t>(m_Data.size() / CHANNELS); }
  int32_t MixRate() const { return m_MixRate; }
  const float* Data() const { return m_Data.data(); }
  // The mixer frame of one of the clip's own samples.
  double FrameOfSample(int32_t sample) const {
    return m_Frequency > 0 ? static_cast<double>(sample) * m_MixRate / m_Frequency : 0.0;
  }

 private:
  AudioClip() = default;
  std::string m_Name;
  int32_t m_Samples = 0;
  int32_t m_Frequency = 0;
  int32_t m_MixRate = 0;
  std::vector<float> m_Data;
};

}  // namespace Orvane::Engine
