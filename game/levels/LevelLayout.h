#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Math.h"

namespace Orvane::Levels {

// One track object of a layout: its template, where it stands in its group (metres along the
// track from the group's start, metres to the right of the centre line, up) and the values it
// changes by field name ("m_GateType": "FireRate"; "Path:Type.m_Field" for a part of it).
struct LayoutObject {
  std::string m_Template;
  float m_Along = 0.0f;
  float m_Offset = 0.0f;
  float m_Height = 0.0f;
  float m_Yaw = 0.0f;
  // Values by name: a view into the document the layout was read from (kept by the reader).
  Engine::JsonNode m_Values;
  // Where it was written, for messages ("groups[3].objects[1]").
  std::string m_Entry;
};

// Track objects that belong together (two gates side by side, a row of crates before them),
// standing from m_At along the track. Gates of one group at the same place are alternatives:
// passing one closes the others.
struct LayoutGroup {
  std::string m_Name;
  float m_At = 0.0f;
  // How much of the track the group takes from m_At (the generator's spacing).
  float m_Length = 0.0f;
  std::vector<LayoutObject> m_Objects;
  std::string m_Entry;
};

// The gun platform's section after the course: minions to shoot on the way in (along from the
// entrance, offset), the row of reward slots the platform is pushed over, the health its clones
// spend per slot, and targets after the row that show off the skills taken.
struct LayoutPlatform {
  std::vector<Engine::Vector2> m_Minions;
  std::vector<std::string> m_Slots;
  float m_Health = 16.0f;
  std::vector<LayoutObject> m_Targets;
  std::string m_Entry = "platform";
};

// A level as its file gives it: the track's control points (the course; the game adds the
// straight for the platform section and the ending run), its environment and its groups. A
// file may instead name a difficulty record and a seed, and the generator fills the track and
// the groups from them.
struct LevelLayout {
  std::string m_File;
  std::string m_Environment = "Meadow";
  std::vector<Engine::Vector3> m_Track;
  std::vector<LayoutGroup> m_Groups;
  std::optional<LayoutPlatform> m_Platform;
  // Generated levels: the record, the seed, how many groups and which loop of the campaign.
  std::string m_Difficulty;
  uint64_t m_Seed = 0;
  int32_t m_GroupCount = 0;
  int32_t m_Loop = 0;
  bool Generated() const { return !m_Difficulty.empty() && m_Groups.empty(); }
};

// Reads layouts and groups from JSON. Shape errors (a key of the wrong type, a missing
// template) are errors naming the file and the entry; what the templates and values mean is
// checked when the level is expanded (LevelExpander).
class LayoutReader {
 public:
  // False with the reason. `layout` keeps views into `root`'s document.
  static bool ReadLevel(Engine::JsonNode root, const std::string& file, LevelLayout& layout, std::string& error);
  static bool ReadGroup(Engine::JsonNode node, const std::string& file, const std::string& entry, LayoutGroup& group,
                        std::string& error);
  static bool ReadObject(Engine::JsonNode node, const std::string& file, const std::string& entry, LayoutObject& object,
                         std::string& error);
};

// The named groups the generator and the layouts draw from (levels/Groups.json).
class GroupLibrary {
 public:
  bool Load(const std::string& file, std::string& error);
  // A group by name, or null.
  const LayoutGroup* Find(const std::string& name) const;
  const std::vector<LayoutGroup>& All() const { return m_Groups; }
  bool Loaded() const { return m_Doc != nullptr; }

 private:
  std::unique_ptr<Engine::JsonDocument> m_Doc;
  std::vector<LayoutGroup> m_Groups;
};

}  // namespace Orvane::Levels
