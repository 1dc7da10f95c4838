#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"

namespace Orvane::Engine {

// One mixer group: a name sources play through ("Music", "SFX", "UI") and its volume.
struct MixerGroupSettings {
  std::string m_Name;
  float m_Volume = 1.0f;

  static void Describe(Schema<MixerGroupSettings>& s);
};

// The mixer's layout, read from <resources>/sounds/Mixer.json:
//   {"m_MasterVolume": 1, "m_DefaultGroup": "SFX",
//    "m_Groups": [{"m_Name": "Music", "m_Volume": 0.7}, {"m_Name": "SFX", "m_Volume": 1}]}
// A missing key keeps its default. "Master" names the master volume, never a group.
struct MixerSettings {
  float m_MasterVolume = 1.0f;
  // Where a source that names no group (or an unknown one) plays.
  std::string m_DefaultGroup = "SFX";
  std::vector<MixerGroupSettings> m_Groups{{"Music", 1.0f}, {"SFX", 1.0f}, {"UI", 1.0f}};

  static void Describe(Schema<MixerSettings>& s);
  // Reads a settings text; false (one log line naming `fileName`, `out` unchanged) when it is
  // not a settings object. Groups past the mixer's limit, unnamed, named twice or "Master" are
  // left out with one log line each; a default group that is not among them becomes the first.
  static bool ReadText(std::string_view text, std::string_view fileName, MixerSettings& out);
  // The same from a file; a missing file keeps the defaults with one line.
  static MixerSettings Load(const std::filesystem::path& file);
};

}  // namespace Orvane::Engine
