#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Orvane::Testing {

// A mono test sound whose every sample is far from silence and unlike its neighbours
// (pseudo-random, 0.1 to 0.5 in size, either sign): found by its first loud sample, and a
// correlation tells it from itself played backwards or at another rate.
inline std::vector<float> TestSignal(int frames, uint32_t seed = 7) {
  std::vector<float> samples(static_cast<size_t>(frames));
  uint32_t state = seed * 2654435761u + 1u;
  for (float& s : samples) {
    // xorshift32: no short cycles in its low bits, so the signs do not repeat.
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    const float unit = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    s = (0.1f + 0.4f * unit) * (state & 1 ? 1.0f : -1.0f);
  }
  return samples;
}

// Pearson correlation of two equally long sequences.
inline double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0.0;
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= n, mb /= n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The left channel of interleaved stereo.
inline std::vector<float> LeftChannel(const std::vector<float>& stereo) {
  std::vector<float> left(stereo.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

// The part of `samples` from its first to its last sample louder than `floor`; empty when
// all is silent.
inline std::vector<float> Sounding(const std::vector<float>& samples, float floor = 1e-4f) {
  size_t first = 0, last = samples.size();
  while (first < samples.size() && std::fabs(samples[first]) <= floor) ++first;
  while (last > first && std::fabs(samples[last - 1]) <= floor) --last;
  return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Writes a mono 16-bit PCM WAV file.
inline void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate * 2)),
      u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  for (float s : samples) {
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
}

// Every float of a raw file (what SDL's disk driver writes).
inline std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace Orvane::Testing
