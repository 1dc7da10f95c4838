/*
 * Turns the mixer's settings text into a group list that is never empty, holds no repeated name
 * and includes the default group. Load fetches the text and hands it to ReadText, which parses
 * through the fields the Describe methods bind, then repairs the groups before the default is
 * checked against them. Bad groups are logged and dropped; only text that fails to parse rejects
 * the whole record.
 */
#include "engine/audio/MixerSettings.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/audio/Mixer.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

void MixerGroupSettings::Describe(Schema<MixerGroupSettings>& s) {
  s.Field("m_Name", &MixerGroupSettings::m_Name);
  s.Field("m_Volume", &MixerGroupSettings::m_Volume).Range(0, 4, 0.05);
}

void MixerSettings::Describe(Schema<MixerSettings>& s) {
  s.Field("m_MasterVolume", &MixerSettings::m_MasterVolume).Range(0, 4, 0.05);
  s.Field("m_DefaultGroup", &MixerSettings::m_DefaultGroup);
  s.Field("m_Groups", &MixerSettings::m_Groups);
}

bool MixerSettings::ReadText(std::string_view text, std::string_view fileName, MixerSettings& out) {
  LoadIssues issues;
  issues.SetFile(std::string(fileName));
  // Parsed into a local, so a failure midway leaves `out` untouched.
  MixerSettings read;
  if (!ReadRecordText(text, read, issues)) {
    std::string summary = issues.Summary();
    std::replace(summary.begin(), summary.end(), '\n', ' ');
    Log::Error("Mixer settings " + summary + "; using the defaults");
    return false;
  }
  std::vector<MixerGroupSettings> groups;
  for (MixerGroupSettings& group : read.m_Groups) {
    // Compared with the kept groups only, so of two "SFX" entries the first wins and the second's
    // volume is lost.
    const bool twice = std::any_of(groups.begin(), groups.end(), [&](auto& g) { return g.m_Name == group.m_Name; });
    std::string problem;
    if (group.m_Name.empty())
      problem = "a group without a name";
    else if (group.m_Name == "Master")
      problem = "\"Master\" is the master volume, not a group";
    else if (twice)
      problem = "group \"" + group.m_Name + "\" is named twice";
    else if (groups.size() >= static_cast<size_t>(Mixer::MAX_GROUPS))
      problem = "more than " + std::to_string(Mixer::MAX_GROUPS) + " groups";
    if (!problem.empty()) {
      Log::Error("Mixer settings " + std::string(fileName) + ": " + problem + "; left out");
      continue;
    }
    groups.push_back(std::move(group));
  }
  // Keeps front() below valid even when every entry was left out.
  if (groups.empty()) groups.push_back({"SFX", 1.0f});
  read.m_Groups = std::move(groups);
  // Runs after the filtering, so a default naming a dropped group also falls back to the first one
  // kept.
  if (std::none_of(read.m_Groups.begin(), read.m_Groups.end(),
                   [&](auto& g) { return g.m_Name == read.m_DefaultGroup; })) {
    Log::Error("Mixer settings " + std::string(fileName) + ": the default group \"" + read.m_DefaultGroup +
               "\" is not among the groups; using \"" + read.m_Groups.front().m_Name + "\"");
    read.m_DefaultGroup = read.m_Groups.front().m_Name;
  }
  out = std::move(read);
  return true;
}

MixerSettings MixerSettings::Load(const std::filesystem::path& file) {
  MixerSettings settings;
  std::string text, error;
  if (!Resources::ReadText(file, text, error)) {
    Log::Warning("Mixer settings: cannot read " + file.string() + ": " + error + "; using the defaults");
    return settings;
  }
  // The result can be ignored: on false, `settings` still holds its defaults.
  ReadText(text, file.string(), settings);
  return settings;
}

}  // namespace Orvane::Engine
