/*
 * Loads a sound file the first time its name is asked for and answers later requests from a map
 * that also holds failures, as null entries. Get looks in the map before it checks the name or
 * touches the disk, so a clip put in with Add is found under any non-empty name.
 */
#include "engine/audio/AudioClipCache.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

AudioClipCache::AudioClipCache(std::filesystem::path folder, int mixRate)
    : m_Folder(std::move(folder)), m_MixRate(mixRate) {}

AudioClipCache::~AudioClipCache() = default;

std::shared_ptr<const AudioClip> AudioClipCache::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto it = m_Clips.find(name); it != m_Clips.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  if (!Resources::IsSafeName(name)) {
    error = "\"" + std::string(name) + "\" is not a clip name";
  } else {
    const std::filesystem::path file = m_Folder / (std::string(name) + ".wav");
    clip = AudioClip::LoadWav(file, m_MixRate, error);
  }
  if (!clip) Log::Error("Audio: no clip \"" + std::string(name) + "\": " + error + "; it plays nothing");
  // A failed name is remembered too, so it is reported once and never read again.
  m_Clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClipCache::Add(std::string name, std::shared_ptr<const AudioClip> clip) {
  m_Clips[std::move(name)] = std::move(clip);
}

// Failed names stay in the map as null pointers, so the map's own size would count them too.
size_t AudioClipCache::Size() const {
  return static_cast<size_t>(std::count_if(m_Clips.begin(), m_Clips.end(), [](auto& entry) { return entry.second; }));
}

}  // namespace Orvane::Engine
