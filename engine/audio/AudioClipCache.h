#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Orvane::Engine {

class AudioClip;

// The clips of a sounds folder by asset name ("coin" is <folder>/coin.wav), each loaded and
// converted for the mixer once, on first use, and kept for the cache's life. A name that is
// unsafe, missing or not a readable WAV logs one line (once per name) and gives null ever after.
class AudioClipCache {
 public:
  AudioClipCache(std::filesystem::path folder, int mixRate);
  ~AudioClipCache();

  // The clip named `name`, or null. Allocates nothing once the name has been asked for.
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Puts a clip made in code under `name` (replacing a loaded one of that name).
  void Add(std::string name, std::shared_ptr<const AudioClip> clip);

  const std::filesystem::path& Folder() const { return m_Folder; }
  int MixRate() const { return m_MixRate; }
  // Clips held (failed names not counted).
  size_t Size() const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::filesystem::path m_Folder;
  int m_MixRate;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>, Hash, std::equal_to<>> m_Clips;
};

}  // namespace Orvane::Engine
