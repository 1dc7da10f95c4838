/*
 * Reads level layouts and group libraries from parsed JSON into the layout structs, checking their
 * shape only. ReadLevel hands each group to ReadGroup, which hands each object to ReadObject, and
 * GroupLibrary::Load sends its named groups through the same ReadGroup. The first problem ends the
 * reading with false and a reason in `error`, and the struct being read may then be half filled.
 * Object values stay views into the JSON document, so that document must outlive the structs.
 */
#include "game/levels/LevelLayout.h"

#include <cmath>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"

namespace Orvane::Levels {

namespace {

// Keys a level, a group and an object may have; another is a mistake worth naming.
bool OnlyKeys(Engine::JsonNode node, std::initializer_list<const char*> keys, const std::string& where,
              std::string& error) {
  std::string unknown;
  // The callback has no way to end the walk, so later unknown keys are passed over and the message
  // names the first one met.
  node.ForEachMember([&](std::string_view key, Engine::JsonNode) {
    for (const char* k : keys)
      if (key == k) return;
    if (unknown.empty()) unknown = std::string(key);
  });
  if (unknown.empty()) return true;
  std::string known;
  for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
  error = where + ": unknown key \"" + unknown + "\" (a layout knows " + known + ")";
  return false;
}

// Reads an optional number. A missing key is no error and leaves `out` as it was, which is how the
// defaults of the structs survive (16 for a platform's health). Another type, a value that is not
// finite or one beyond a million either way is refused.
bool Number(Engine::JsonNode node, const char* key, float& out, const std::string& where, std::string& error) {
  Engine::JsonNode value = node.Get(key);
  if (!value.Exists()) return true;
  double d;
  if (!value.GetDouble(d) || !std::isfinite(d) || std::fabs(d) > 1e6) {
    error = where + ": \"" + key + "\" must be a number, got " + value.Dump();
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Further out, float positions are too coarse for the squad to run smoothly.
constexpr double MAX_COORDINATE = 1e5;

// Needs exactly three numbers. `out` may already hold the first of them when a later one fails, so
// the caller must drop it on false.
bool Point(Engine::JsonNode node, Engine::Vector3& out) {
  if (!node.IsArray() || node.Size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    double d;
    if (!node[i].GetDouble(d) || !std::isfinite(d) || std::fabs(d) > MAX_COORDINATE) return false;
    out[static_cast<int>(i)] = static_cast<float>(d);
  }
  return true;
}

}  // namespace

bool LayoutReader::ReadObject(Engine::JsonNode node, const std::string& file, const std::string& entry,
                              LayoutObject& object, std::string& error) {
  const std::string where = file + ": " + entry;
  if (!node.IsObject()) {
    error = where + ": an object is a JSON object, got " + node.Dump();
    return false;
  }
  // Without this a misspelt "ofset" would go unnoticed and leave the object at offset 0.
  if (!OnlyKeys(node, {"template", "along", "offset", "height", "yaw", "values"}, where, error)) return false;
  if (!node.Get("template").GetString(object.m_Template) || object.m_Template.empty()) {
    error = where + ": an object names its \"template\"";
    return false;
  }
  if (!Number(node, "along", object.m_Along, where, error) || !Number(node, "offset", object.m_Offset, where, error) ||
      !Number(node, "height", object.m_Height, where, error) || !Number(node, "yaw", object.m_Yaw, where, error))
    return false;
  // Kept undecoded: which field names and types fit depends on the template, which is not looked
  // up here.
  object.m_Values = node.Get("values");
  if (object.m_Values.Exists() && !object.m_Values.IsObject()) {
    error = where + ": \"values\" is an object of field names and values";
    return false;
  }
  object.m_Entry = entry;
  return true;
}

// Takes "use", "objects" or both. The name in "use" is only stored in m_Name, so one that no
// library holds still passes here.
bool LayoutReader::ReadGroup(Engine::JsonNode node, const std::string& file, const std::string& entry,
                             LayoutGroup& group, std::string& error) {
  const std::string where = file + ": " + entry;
  if (!node.IsObject()) {
    error = where + ": a group is a JSON object, got " + node.Dump();
    return false;
  }
  if (!OnlyKeys(node, {"at", "use", "length", "objects"}, where, error)) return false;
  if (!Number(node, "at", group.m_At, where, error) || !Number(node, "length", group.m_Length, where, error))
    return false;
  if (Engine::JsonNode use = node.Get("use"); use.Exists() && !use.GetString(group.m_Name)) {
    error = where + ": \"use\" names a group of levels/Groups.json";
    return false;
  }
  Engine::JsonNode objects = node.Get("objects");
  if (objects.Exists() && !objects.IsArray()) {
    error = where + ": \"objects\" is an array";
    return false;
  }
  if (group.m_Name.empty() && objects.Size() == 0) {
    error = where + ": a group has \"objects\" or names one to \"use\"";
    return false;
  }
  group.m_Entry = entry;
  for (size_t i = 0; i < objects.Size(); ++i) {
    LayoutObject object;
    if (!ReadObject(objects[i], file, entry + ".objects[" + std::to_string(i) + "]", object, error)) return false;
    group.m_Objects.push_back(std::move(object));
  }
  return true;
}

bool LayoutReader::ReadLevel(Engine::JsonNode root, const std::string& file, LevelLayout& layout, std::string& error) {
  layout.m_File = file;
  if (!root.IsObject()) {
    error = file + ": a level layout is a JSON object";
    return false;
  }
  if (!OnlyKeys(root, {"environment", "track", "groups", "platform", "difficulty", "seed", "groupCount"}, file, error))
    return false;
  if (Engine::JsonNode env = root.Get("environment"); env.Exists() && !env.GetString(layout.m_Environment)) {
    error = file + ": \"environment\" names an environment";
    return false;
  }
  // The seed and the group count are read only beside a difficulty; without one they pass the key
  // check and change nothing. A missing seed is 0. A negative one is refused because m_Seed is
  // unsigned and -1 would become a huge value.
  if (Engine::JsonNode difficulty = root.Get("difficulty"); difficulty.Exists()) {
    int64_t seed = 0;
    if (!difficulty.GetString(layout.m_Difficulty) || (root.Has("seed") && !root.Get("seed").GetInt(seed)) ||
        seed < 0) {
      error = file + ": \"difficulty\" names a difficulty record and \"seed\" is a whole number";
      return false;
    }
    layout.m_Seed = static_cast<uint64_t>(seed);
    float count = 0.0f;
    if (!Number(root, "groupCount", count, file, error)) return false;
    // The fraction is cut off, so 7.9 gives 7, and Number's limit of a million keeps the cast
    // within int32_t. LevelGenerator::Fill takes 0 or less as no limit.
    layout.m_GroupCount = static_cast<int32_t>(count);
  }
  Engine::JsonNode track = root.Get("track");
  if (track.Exists()) {
    if (!track.IsArray() || track.Size() < 2 || track.Size() > 200) {
      error = file + ": \"track\" is an array of 2 to 200 control points [x, y, z]";
      return false;
    }
    for (size_t i = 0; i < track.Size(); ++i) {
      Engine::Vector3 p{0.0f};
      if (!Point(track[i], p)) {
        error = file + ": track[" + std::to_string(i) + "]: a control point is [x, y, z] within " +
                Engine::NumberText(MAX_COORDINATE) + " m of the start, got " + track[i].Dump();
        return false;
      }
      layout.m_Track.push_back(p);
    }
  }
  Engine::JsonNode groups = root.Get("groups");
  if (groups.Exists() && !groups.IsArray()) {
    error = file + ": \"groups\" is an array";
    return false;
  }
  for (size_t i = 0; i < groups.Size(); ++i) {
    LayoutGroup group;
    if (!ReadGroup(groups[i], file, "groups[" + std::to_string(i) + "]", group, error)) return false;
    layout.m_Groups.push_back(std::move(group));
  }
  // Track and groups may be missing only beside a difficulty. If the file gives both a difficulty
  // and groups, Generated() is false and its own groups stand.
  if (layout.m_Difficulty.empty() && (layout.m_Track.empty() || layout.m_Groups.empty())) {
    error = file + ": a level has a \"track\" and \"groups\", or a \"difficulty\" and a \"seed\"";
    return false;
  }
  if (Engine::JsonNode platform = root.Get("platform"); platform.Exists()) {
    LayoutPlatform section;
    if (!platform.IsObject() ||
        !OnlyKeys(platform, {"minions", "slots", "health", "targets"}, file + ": platform", error)) {
      // OnlyKeys has already written its own reason; this message is for a value that is no
      // object. It relies on `error` coming in empty.
      if (error.empty()) error = file + ": \"platform\" is an object";
      return false;
    }
    Engine::JsonNode minions = platform.Get("minions");
    for (size_t i = 0; i < minions.Size(); ++i) {
      double along, offset;
      if (minions[i].Size() != 2 || !minions[i][0].GetDouble(along) || !minions[i][1].GetDouble(offset)) {
        error = file + ": platform.minions[" + std::to_string(i) + "]: a minion is [along, offset]";
        return false;
      }
      section.m_Minions.emplace_back(static_cast<float>(along), static_cast<float>(offset));
    }
    Engine::JsonNode slots = platform.Get("slots");
    for (size_t i = 0; i < slots.Size(); ++i) {
      std::string slot;
      if (!slots[i].GetString(slot)) {
        error = file + ": platform.slots[" + std::to_string(i) + "]: a slot names its template";
        return false;
      }
      section.m_Slots.push_back(std::move(slot));
    }
    if (section.m_Minions.empty() || section.m_Slots.empty()) {
      error = file + ": platform: the section has minions and slots";
      return false;
    }
    if (!Number(platform, "health", section.m_Health, file + ": platform", error)) return false;
    Engine::JsonNode targets = platform.Get("targets");
    for (size_t i = 0; i < targets.Size(); ++i) {
      LayoutObject target;
      if (!ReadObject(targets[i], file, "platform.targets[" + std::to_string(i) + "]", target, error)) return false;
      section.m_Targets.push_back(std::move(target));
    }
    // Moved in only once the whole section has been read, so a bad platform leaves m_Platform as
    // it was.
    layout.m_Platform = std::move(section);
  }
  return true;
}

bool GroupLibrary::Load(const std::string& file, std::string& error) {
  std::string text;
  if (!Engine::Resources::ReadText(Engine::Resources::Root() / file, text, error)) return false;
  auto doc = Engine::JsonDocument::Parse(text, &error);
  if (!doc) {
    // The right side is built before the assignment, so the parser's own message is still there to
    // append.
    error = file + ": not valid JSON: " + error;
    return false;
  }
  Engine::JsonNode groups = doc->Root().Get("groups");
  if (!groups.IsObject()) {
    error = file + ": a group library is {\"groups\": {name: group, ...}}";
    return false;
  }
  // Groups gather here first, so a file that fails halfway leaves the library loaded before it in
  // place.
  std::vector<LayoutGroup> read;
  bool ok = true;
  groups.ForEachMember([&](std::string_view name, Engine::JsonNode node) {
    // The walk goes on after a bad group; skipping the rest keeps that group's message in `error`.
    if (!ok) return;
    LayoutGroup group;
    ok = LayoutReader::ReadGroup(node, file, std::string(name), group, error);
    // Set after ReadGroup, which may have stored a "use" name here: the key in the library is the
    // name Find goes by.
    group.m_Name = std::string(name);
    read.push_back(std::move(group));
  });
  if (!ok) return false;
  // Groups are replaced before the document because the old ones hold views into the old document,
  // which the next line frees. Moving the pointer does not move the new document, so the new views
  // stay good.
  m_Groups = std::move(read);
  m_Doc = std::move(doc);
  return true;
}

// The first match wins if a name occurs twice. The pointer leads into m_Groups and is good until
// the next Load that succeeds.
const LayoutGroup* GroupLibrary::Find(const std::string& name) const {
  for (const LayoutGroup& group : m_Groups)
    if (group.m_Name == name) return &group;
  return nullptr;
}

}  // namespace Orvane::Levels
