/*
 * Turns WAV files or raw float samples into clips held as interleaved float stereo at the mixer's
 * rate. Both ways in share one SDL conversion, which samples already at the mixer's rate bypass. A
 * clip also records its source rate and its length in source frames, so that length does not index
 * the converted data when the rates differ.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Orvane::Engine {

namespace {
// Sound effects and short music loops; anything bigger is not a file of ours.
constexpr uintmax_t MAX_FILE_BYTES = 64u << 20;

// Converts interleaved samples of any SDL format to float stereo at `mixRate` with SDL's
// converter, the whole clip in one pass (SDL's audio streams keep the resampler's last few
// milliseconds back, which would cut the end off a clip). Empty when SDL refuses the format.
std::vector<float> Convert(const void* data, int bytes, SDL_AudioFormat format, int channels, int rate, int mixRate) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, AudioClip::CHANNELS, mixRate) <
      0)
    return {};
  // SDL converts in place, so the buffer needs room for the largest intermediate stage. Mono
  // 16-bit to float stereo at the same rate already turns 2 bytes into 8.
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buffer.data(), data, static_cast<size_t>(bytes));
  cvt.buf = buffer.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
  // The multiplier above is only an upper bound; SDL reports the real length after converting.
  // When no conversion is needed, the input length stands.
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(bytes);
  std::vector<float> out(converted / sizeof(float));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  // Keeps whole stereo frames only: 5 floats become 4.
  out.resize(out.size() - out.size() % AudioClip::CHANNELS);
  return out;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, int mixRate,
                                                    std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string();
    return nullptr;
  }
  if (size > MAX_FILE_BYTES) {
    error = path.string() + " is too big for a sound (" + std::to_string(size >> 20) + " MB)";
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes)) {
    error = path.string() + " is not a WAV file SDL can read: " + SDL_GetError();
    return nullptr;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->m_Name = path.stem().string();
  clip->m_Frequency = spec.freq;
  // Leftover bytes of a partial frame are dropped. 16-bit stereo has 4 bytes a frame, so 4410
  // bytes give 1102 frames, and 4408 bytes go to the converter.
  clip->m_Samples = frameBytes > 0 ? static_cast<int32_t>(bytes / frameBytes) : 0;
  clip->m_MixRate = mixRate;
  // A file with more than two channels skips conversion, leaving the data empty for the check
  // below to report.
  if (clip->m_Samples > 0 && spec.channels >= 1 && spec.channels <= 2)
    clip->m_Data =
        Convert(buffer, static_cast<int>(clip->m_Samples) * frameBytes, spec.format, spec.channels, spec.freq, mixRate);
  // The converter worked on its own copy, so SDL's buffer can go here, before either return.
  SDL_FreeWAV(buffer);
  if (clip->m_Data.empty()) {
    error = path.string() + (spec.channels > 2 ? " has more than two channels" : " holds no samples");
    return nullptr;
  }
  return clip;
}

// Bad arguments, or less than one full frame, give null without a message. A trailing partial
// frame is ignored: 7 stereo samples make 3 frames.
std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                        int sourceRate, int mixRate) {
  if (channels < 1 || channels > 2 || sourceRate <= 0 || mixRate <= 0) return nullptr;
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  if (frames == 0) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->m_Name = std::move(name);
  clip->m_Frequency = sourceRate;
  clip->m_Samples = static_cast<int32_t>(frames);
  clip->m_MixRate = mixRate;
  if (sourceRate == mixRate) {
    // Same rate: a plain copy, sample for sample.
    clip->m_Data.resize(frames * CHANNELS);
    for (size_t i = 0; i < frames; ++i) {
      clip->m_Data[2 * i] = samples[i * channels];
      // For mono this is the same sample again, so both sides match. At frame 3, mono reads sample
      // 3 twice, and stereo reads samples 6 and 7.
      clip->m_Data[2 * i + 1] = samples[i * channels + channels - 1];
    }
  } else {
    clip->m_Data = Convert(samples.data(), static_cast<int>(frames * channels * sizeof(float)), AUDIO_F32SYS, channels,
                           sourceRate, mixRate);
    if (clip->m_Data.empty()) return nullptr;
  }
  return clip;
}

}  // namespace Orvane::Engine
