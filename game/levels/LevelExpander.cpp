/*
 * Turns an authored level layout into the JSON of a whole scene: track, course groups, an optional
 * gun platform section, the ending run and scenery. Expand first works out the distances along the
 * track, because the track must be long enough for the ending before things can be placed from its
 * end. Group objects and platform targets then pass through one shared Writer, which checks them
 * against their templates, numbers them and returns their entries. The first failure stops the
 * expansion with a message that names the layout entry. Scenery comes last, from a seeded
 * generator.
 */
#include "game/levels/LevelExpander.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Hash.h"
#include "engine/spline/Spline.h"
#include "game/ending/GeneratorPreset.h"
#include "game/runner/RunnerEnvironmentData.h"

namespace Orvane::Levels {

namespace {

using Engine::JsonNode;
using Engine::JsonOut;
using RunnerGenerator::Ending::GeneratorPreset;

// Where the gun platform's section puts things, in metres from its entrance (where the squad
// stops and waits): the minions just inside it, the platform on its pad, its row of slots.
constexpr float MINIONS_FROM_ENTRANCE = 4.0f;
constexpr float PLATFORM_FROM_ENTRANCE = 40.0f;
constexpr float SLOT_GAP = 3.0f;
// The targets after the row start this far past its last slot; the finish line stands this far
// past the last of them.
constexpr float TARGETS_AFTER_ROW = 8.0f;
constexpr float FINISH_AFTER_TARGETS = 10.0f;
// The ending run's last ground ends this far before the end of the track (the end wall stands
// at 6).
constexpr float ENDING_MARGIN = 8.0f;
// Control points of the straight the track gains after the course.
constexpr float STRAIGHT_STEP = 30.0f;

JsonOut Ref(const std::string& path, const char* component = nullptr) {
  JsonOut ref = JsonOut::Object();
  ref.Set("ref", path);
  if (component) ref.Set("component", component);
  return ref;
}

// The path is the name Expand gives the level base instance plus its Track child, so renaming
// "Level" there breaks every placement.
JsonOut TrackRef() { return Ref("Level/Track", "Spline"); }

// Keeps three decimals: 1.23456 becomes 1.235.
JsonOut Number(float value) { return JsonOut(static_cast<double>(std::round(value * 1000.0f) / 1000.0f)); }

JsonOut Vec3(const Engine::Vector3& v) {
  JsonOut out = JsonOut::Array();
  for (int i = 0; i < 3; ++i) out.Push(Number(v[i]));
  return out;
}

// A zero offset and a false `fromEnd` are left out, so the template's own values stay in force.
// With `fromEnd` the distance counts back from the end of the track: the larger it is, the earlier
// the squad gets there.
JsonOut Placement(float distance, float offset = 0.0f, bool fromEnd = false) {
  JsonOut p = JsonOut::Object();
  p.Set("m_Spline", TrackRef());
  p.Set("m_Distance", Number(distance));
  if (offset != 0.0f) p.Set("m_Offset", Number(offset));
  if (fromEnd) p.Set("m_FromEnd", true);
  return p;
}

JsonOut Instance(const std::string& templateName, const std::string& name, JsonOut overrides) {
  JsonOut entry = JsonOut::Object();
  entry.Set("template", templateName);
  entry.Set("name", name);
  entry.Set("overrides", std::move(overrides));
  return entry;
}

// The component types of a template's root, following variants down to their root template.
std::vector<std::string> RootComponents(const Engine::Template& tmpl) {
  std::vector<std::string> types;
  JsonNode root = tmpl.Root();
  // The depth limit ends the walk even if templates name each other in a circle. The outermost
  // variant's components come first, which decides the match when Writer::Values looks up a bare
  // field name.
  for (int depth = 0; depth < 8; ++depth) {
    JsonNode list = root.Get("components");
    for (size_t i = 0; i < list.Size(); ++i) {
      std::string type;
      if (list[i].Get("type").GetString(type)) types.push_back(type);
    }
    std::string base;
    if (!root.Get("template").GetString(base)) break;
    const Engine::Template* inner = Engine::TemplateLibrary::Get().Find(base);
    if (!inner) break;
    root = inner->Root();
  }
  return types;
}

// Null covers three misses alike: a type that is not registered, one without a schema, and a
// schema without the field.
const Engine::FieldInfo* FieldOf(const std::string& type, const std::string& field) {
  const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Find(type);
  return info && info->schema ? info->schema->FindField(field) : nullptr;
}

std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// One object checked and written: its template instance with its placement and values.
struct Writer {
  // Held by reference, so the layout must outlive the writer.
  const std::string& file;
  // The last number given out per template. One writer serves all groups and the targets, so the
  // first "Wall" of a second group may well be "Wall 3".
  std::map<std::string, int> counts;
  // Null when the caller does not want the list of gates.
  std::vector<PlacedGate>* gates;
  std::string error;

  std::string NameOf(const std::string& kind) { return kind + " " + std::to_string(++counts[kind]); }

  // The component that holds the gate fields of a gate template, or empty for another kind.
  static std::string GateComponent(const std::vector<std::string>& types) {
    // A gate is known by having both fields on one component, whatever its template is called.
    for (const std::string& type : types)
      if (FieldOf(type, "m_RelatedGates") && FieldOf(type, "m_GateType")) return type;
    return {};
  }

  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const LayoutObject& object, const std::string& message) {
    error = file + ": " + object.m_Entry + " (" + object.m_Template + "): " + message;
    return false;
  }

  // The overrides of `object`'s values, each checked against the template's components.
  bool Values(const LayoutObject& object, const std::vector<std::string>& types, JsonOut& overrides) {
    // The walk over the members goes on after a failure; this flag turns the remaining calls into
    // no-ops, so the first message is the one kept.
    bool ok = true;
    if (!object.m_Values.Exists()) return true;
    object.m_Values.ForEachMember([&](std::string_view rawKey, JsonNode value) {
      if (!ok) return;
      const std::string key(rawKey);
      std::string path, type, field = key;
      // A key is a field, a component and field, or a child path, component and field.
      // "Body:ModuleDamageable.m_MaxHealth" splits at the last dot, then at the last colon, into
      // path "Body", type "ModuleDamageable" and field "m_MaxHealth".
      if (const size_t dot = key.rfind('.'); dot != std::string::npos) {
        field = key.substr(dot + 1);
        type = key.substr(0, dot);
        if (const size_t colon = type.rfind(':'); colon != std::string::npos) {
          path = type.substr(0, colon);
          type = type.substr(colon + 1);
        }
      }
      const Engine::FieldInfo* info = nullptr;
      if (type.empty()) {
        // A bare name goes to the first component that has it. TrackPlacement is passed over
        // because the object's own distance, offset, height and yaw fill it.
        for (const std::string& t : types)
          if (t != "TrackPlacement" && (info = FieldOf(t, field))) {
            type = t;
            break;
          }
      } else if (path.empty() && std::find(types.begin(), types.end(), type) == types.end()) {
        ok = Fail(object, "the template has no component " + type + " for the value \"" + key + "\"");
        return;
      } else {
        // With a path the component sits on a child, which `types` does not cover, so the check
        // here is just that the component type has such a field.
        info = FieldOf(type, field);
      }
      if (!info) {
        ok = Fail(object, "unknown value name \"" + key + "\": no component of the template has it (it has " +
                              Names(types) + ")");
        return;
      }
      // Only enum values written as text are compared with the known names; numbers go through as
      // they are.
      if (std::string name; info->kind == Engine::FieldKind::Enum && value.GetString(name)) {
        const std::vector<std::string>& known = info->limits.names;
        if (std::find(known.begin(), known.end(), name) == known.end()) {
          ok = Fail(object, "\"" + name + "\" is no value of " + type + "." + field +
                                (known.empty() ? " (it takes numbers)" : " (it takes " + Names(known) + ")"));
          return;
        }
      }
      const std::string target = path.empty() ? type : path + ":" + type;
      JsonOut fields = JsonOut::Object();
      fields.Set(field, JsonOut::Copy(value));
      JsonOut one = JsonOut::Object();
      one.Set(target, std::move(fields));
      // Merged, not set, so that several values for one component end up side by side in the same
      // object.
      overrides.MergeMissing(one.View());
    });
    return ok;
  }

  // Checks `object` standing at `distance` and writes its entry; empty on an error.
  bool Object(const LayoutObject& object, float distance, float courseEnd, JsonOut& entry, std::string& name,
              std::string& gateComponent) {
    std::string why;
    const Engine::Template* tmpl = Engine::TemplateLibrary::Get().Find(object.m_Template, &why);
    if (!tmpl) return Fail(object, "unknown template: " + why);
    const std::vector<std::string> types = RootComponents(*tmpl);
    if (std::find(types.begin(), types.end(), "TrackPlacement") == types.end())
      return Fail(object, "the template has no TrackPlacement, so it cannot stand on the track");
    // `courseEnd` is the course length for group objects and the full track length for the
    // platform's targets. Both ends of the range are allowed.
    if (distance < 0.0f || distance > courseEnd)
      return Fail(object, "stands at " + Engine::NumberText(distance) + " m, past the course (0 to " +
                              Engine::NumberText(std::floor(courseEnd)) + " m)");
    if (std::fabs(object.m_Offset) > LevelExpander::TRACK_HALF_WIDTH)
      return Fail(object, "offset " + Engine::NumberText(object.m_Offset) + " is off the track (at most " +
                              Engine::NumberText(LevelExpander::TRACK_HALF_WIDTH) + " either side)");
    JsonOut placement = Placement(distance, object.m_Offset);
    if (object.m_Height != 0.0f) placement.Set("m_Height", Number(object.m_Height));
    if (object.m_Yaw != 0.0f) placement.Set("m_Yaw", Number(object.m_Yaw));
    JsonOut overrides = JsonOut::Object();
    // Goes in before Values runs: merging there adds what is missing, so a value such as
    // "TrackPlacement.m_Distance" does not replace the distance just checked.
    overrides.Set("TrackPlacement", std::move(placement));
    if (!Values(object, types, overrides)) return false;
    name = NameOf(object.m_Template);
    // Filled even when `gates` is null, since the caller needs it to link neighbouring gates.
    gateComponent = GateComponent(types);
    if (gates && !gateComponent.empty()) {
      // The gate type stays 0 when the object gives no plain "m_GateType" value.
      PlacedGate gate{object.m_Template, 0, distance, object.m_Offset};
      JsonNode type = object.m_Values.Get("m_GateType");
      std::string typeName;
      int64_t number = 0;
      if (type.GetString(typeName)) {
        const auto& known = FieldOf(gateComponent, "m_GateType")->limits.names;
        // A name is stored as its position in the enum's list of names, so the third name gives 2.
        gate.m_GateType = static_cast<int32_t>(std::find(known.begin(), known.end(), typeName) - known.begin());
      } else if (type.GetInt(number)) {
        gate.m_GateType = static_cast<int32_t>(number);
      }
      gates->push_back(gate);
    }
    entry = Instance(object.m_Template, name, std::move(overrides));
    return true;
  }
};

// A small, fixed generator for the scenery: the same level always gets the same surroundings.
struct Scatter {
  uint64_t state;
  float Next() {
    // A linear congruential step; the unsigned overflow is intended and well defined. The result
    // uses the top 24 bits, as the low bits of such a generator repeat quickly. 24 bits fit a
    // float exactly, so the quotient is at least 0 and below 1.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((state >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(Engine::Vector2 range) { return range.x + (range.y - range.x) * Next(); }
};

}  // namespace

// Measured along the curve through the points, which is longer than the straight lines between
// them wherever the course bends. Expand starts the run-out from this length and checks group
// objects against it.
float LevelExpander::CourseLength(const std::vector<Engine::Vector3>& points) {
  return static_cast<float>(Engine::Spline::CurveThrough(points, false).Length());
}

// `scene` is assigned at the very end, so a failed call leaves it as it was. `gates`, when given,
// is appended to as objects are written and may hold some gates after a failure.
bool LevelExpander::Expand(const LevelLayout& layout, const GroupLibrary& library, JsonOut& scene, std::string& error,
                           std::vector<PlacedGate>* gates) {
  const std::string& file = layout.m_File;
  Engine::AssetDatabase::Get().EnsureLoaded();
  auto* environment =
      dynamic_cast<RunnerGenerator::RunnerEnvironmentData*>(Engine::AssetDatabase::Get().Find(layout.m_Environment));
  // The cast gives null for a missing asset and for one of another type, so both end in the same
  // message.
  if (!environment || !environment->m_LevelBase) {
    error = file + ": environment: no environment named \"" + layout.m_Environment + "\"";
    return false;
  }
  auto* preset = dynamic_cast<GeneratorPreset*>(Engine::AssetDatabase::Get().Find("EndingPreset"));
  if (!preset || !preset->PlatformObject) {
    error = file + ": the ending preset (Presets/EndingPreset) is missing";
    return false;
  }
  if (layout.m_Track.size() < 2) {
    error = file + ": track: a course has at least two control points";
    return false;
  }

  // The track: the course, then a straight for the platform section and the ending run.
  const float course = CourseLength(layout.m_Track);
  // At least two, because the first ground stays free of blocks and so does the last.
  const float grounds = static_cast<float>(std::max(preset->ObjectRowCount, 2));
  const float spacing = preset->DistanceBetweenPlatforms;
  // The centre of ground `i`, counted back from the end of the track. With five grounds 10 m
  // apart, ground 4 is at 8 + 5 = 13 m and ground 0 at 13 + 40 = 53 m.
  auto groundFromEnd = [&](int i) { return ENDING_MARGIN + spacing / 2 + (grounds - 1 - i) * spacing; };
  // The near edge of the first ground plus the preset's lead-in. In the same example that is 58 m
  // plus EndingStartingPoint.z.
  const float finishFromEnd = groundFromEnd(0) + spacing / 2 + preset->EndingStartingPoint.z;
  const float entrance = course + COURSE_RUN_OUT;
  const LayoutPlatform* section = layout.m_Platform ? &*layout.m_Platform : nullptr;
  const float platformAt = entrance + PLATFORM_FROM_ENTRANCE;
  // With the entrance at 200 m and four slots, the platform stands at 240 and the row ends at 252.
  // Targets count from 260, and a single one with m_Along 0 puts the finish line at 270.
  const float rowEnd = section ? platformAt + SLOT_GAP * static_cast<float>(section->m_Slots.size()) : entrance;
  float lastTarget = rowEnd;
  if (section)
    for (const LayoutObject& target : section->m_Targets)
      lastTarget = std::max(lastTarget, rowEnd + TARGETS_AFTER_ROW + target.m_Along);
  // Without a platform section the finish line takes the place of the entrance, right after the
  // run-out.
  const float finish = section ? lastTarget + FINISH_AFTER_TARGETS : entrance;
  // Chosen so that `finish` from the start and `finishFromEnd` from the end meet at the same spot.
  const float total = finish + finishFromEnd;
  std::vector<Engine::Vector3> points = layout.m_Track;
  {
    const Engine::Vector3 last = points.back();
    // The straight continues the direction of the last two points with the slope removed, so it
    // stays at the height of the last one. If they lie on top of each other in plan there is no
    // direction to continue, and +Z is used.
    Engine::Vector3 heading = last - points[points.size() - 2];
    heading.y = 0.0f;
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : Engine::Vector3(0, 0, 1);
    const float straight = total - course;
    // A straight of 100 m gives ceil(100 / 30) = 4 steps of 25 m. The steps divide it evenly, so
    // the last point lands exactly `straight` metres past the course.
    const int steps = std::max(2, static_cast<int>(std::ceil(straight / STRAIGHT_STEP)));
    for (int i = 1; i <= steps; ++i) points.push_back(last + heading * (straight * static_cast<float>(i) / steps));
  }

  JsonOut objects = JsonOut::Array();
  {
    JsonOut trackPoints = JsonOut::Array();
    for (const Engine::Vector3& p : points) trackPoints.Push(Vec3(p));
    JsonOut spline = JsonOut::Object();
    spline.Set("m_Points", std::move(trackPoints));
    JsonOut overrides = JsonOut::Object();
    overrides.Set("Track:Spline", std::move(spline));
    // Placed from the end, like the ending run, so that the two stay together.
    overrides.Set("Finish:TrackPlacement", Placement(finishFromEnd, 0.0f, true));
    objects.Push(Instance(environment->m_LevelBase.Name(), "Level", std::move(overrides)));
  }

  Writer writer{file, {}, gates, {}};
  // The course: one object per group under the generator's level container.
  JsonOut groupsOut = JsonOut::Array();
  for (size_t g = 0; g < layout.m_Groups.size(); ++g) {
    const LayoutGroup& authored = layout.m_Groups[g];
    const LayoutGroup* group = &authored;
    // A group without objects of its own is a reference by name to a shared one. Its place on the
    // track still comes from the authored entry, so one library group can be used at several
    // distances.
    if (authored.m_Objects.empty()) {
      group = library.Find(authored.m_Name);
      if (!group) {
        error = file + ": " + authored.m_Entry + ": no group named \"" + authored.m_Name + "\" in levels/Groups.json";
        return false;
      }
    }
    const std::string groupName = "Group " + std::to_string(g + 1) + (group->m_Name.empty() ? "" : " " + group->m_Name);
    JsonOut children = JsonOut::Array();
    // Gates of a group at one place are alternatives: each names the others.
    struct Gate {
      std::string path, component;
      float along;
      size_t child;
    };
    // Links need the names of all gates in the group, so they are added in a second pass once
    // every entry is written. The entries wait in a vector until then because `child` indexes into
    // it.
    std::vector<Gate> groupGates;
    std::vector<JsonOut> entries;
    for (const LayoutObject& object : group->m_Objects) {
      JsonOut entry;
      std::string name, gate;
      // Copied because a library group is shared: just the copy gets the longer entry text, which
      // leads an error message back to the place in the layout that used the group.
      LayoutObject placed = object;
      if (group != &authored) placed.m_Entry = authored.m_Entry + " (" + group->m_Name + ")." + object.m_Entry;
      if (!writer.Object(placed, authored.m_At + object.m_Along, course, entry, name, gate)) {
        error = writer.error;
        return false;
      }
      if (!gate.empty())
        groupGates.push_back({"Course/" + groupName + "/" + name, gate, object.m_Along, entries.size()});
      entries.push_back(std::move(entry));
    }
    for (const Gate& gate : groupGates) {
      // Nearness is judged pair by pair, not by cluster. With gates at 0, 0.4 and 0.8 m, the
      // middle one names both others, but the outer two do not name each other.
      JsonOut related = JsonOut::Array();
      for (const Gate& other : groupGates)
        if (&other != &gate && std::fabs(other.along - gate.along) < 0.5f)
          related.Push(Ref(other.path, other.component.c_str()));
      // A gate standing alone gets no list at all.
      if (related.View().Size() == 0) continue;
      JsonOut fields = JsonOut::Object();
      fields.Set("m_RelatedGates", std::move(related));
      JsonOut overrides = JsonOut::Object();
      overrides.Set(gate.component, std::move(fields));
      JsonOut wrapper = JsonOut::Object();
      wrapper.Set("overrides", std::move(overrides));
      // The entry already holds overrides for its placement and values; merging keeps them and
      // adds the list beside them.
      entries[gate.child].MergeMissing(wrapper.View());
    }
    for (JsonOut& entry : entries) children.Push(std::move(entry));
    JsonOut component = JsonOut::Object();
    component.Set("type", "RunnerObjectGroup");
    component.Set("m_AssignedSpot", Number(authored.m_At));
    JsonOut components = JsonOut::Array();
    components.Push(std::move(component));
    JsonOut groupOut = JsonOut::Object();
    groupOut.Set("name", groupName);
    groupOut.Set("components", std::move(components));
    groupOut.Set("children", std::move(children));
    groupsOut.Push(std::move(groupOut));
  }
  {
    JsonOut generator = JsonOut::Object();
    generator.Set("type", "RunnerGenerator");
    // A whole number of metres, course only: 120.6 becomes 121, without the straight that follows.
    generator.Set("m_LevelLength", static_cast<int64_t>(std::lround(course)));
    generator.Set("m_Path", TrackRef());
    // Has to match the name given to this object below; the gates' paths start with it too.
    generator.Set("m_LevelContainer", Ref("Course"));
    JsonOut components = JsonOut::Array();
    components.Push(std::move(generator));
    JsonOut courseOut = JsonOut::Object();
    courseOut.Set("name", "Course");
    courseOut.Set("components", std::move(components));
    courseOut.Set("children", std::move(groupsOut));
    objects.Push(std::move(courseOut));
  }

  // The gun platform's section: the squad stops at its entrance while the clones of the minions
  // it shot push the platform over the row of slots; then it runs on past the targets.
  if (section) {
    for (size_t i = 0; i < section->m_Minions.size(); ++i) {
      const Engine::Vector2 minion = section->m_Minions[i];
      JsonOut overrides = JsonOut::Object();
      // A minion's x is metres further along the track and its y the sideways offset: x = 2 stands
      // 6 m past the entrance.
      overrides.Set("TrackPlacement", Placement(entrance + MINIONS_FROM_ENTRANCE + minion.x, minion.y));
      objects.Push(Instance("Minion", "Minion " + std::to_string(i + 1), std::move(overrides)));
    }
    JsonOut overrides = JsonOut::Object();
    overrides.Set("TrackPlacement", Placement(platformAt));
    // The row the platform is pushed over: its start pad, then the slots in order.
    JsonOut row = JsonOut::Array();
    {
      JsonOut start = JsonOut::Object();
      start.Set("template", "PlatformStart");
      start.Set("name", "Start");
      row.Push(std::move(start));
    }
    for (size_t i = 0; i < section->m_Slots.size(); ++i) {
      // Slots are named directly by template and do not pass through the writer, so an unknown
      // name has to be caught here.
      if (!Engine::TemplateLibrary::Get().Find(section->m_Slots[i])) {
        error = file + ": platform.slots[" + std::to_string(i) + "]: unknown template \"" + section->m_Slots[i] + "\"";
        return false;
      }
      JsonOut reward = JsonOut::Object();
      // True for just the final slot.
      reward.Set("m_IsLast", i + 1 == section->m_Slots.size());
      JsonOut slotOverrides = JsonOut::Object();
      slotOverrides.Set("ConveyorReward", std::move(reward));
      JsonOut slot = Instance(section->m_Slots[i], "Slot " + std::to_string(i + 1), std::move(slotOverrides));
      JsonOut transform = JsonOut::Object();
      // Slot 1 is 3 m from the pad and slot 4 is 12 m from it, which is the same spacing `rowEnd`
      // was computed with.
      transform.Set("position", Vec3({0.0f, 0.0f, SLOT_GAP * static_cast<float>(i + 1)}));
      slot.Set("transform", std::move(transform));
      row.Push(std::move(slot));
    }
    JsonOut fields = JsonOut::Object();
    fields.Set("m_PerHealth", Number(section->m_Health));
    // The simulation gets the gap the slots were laid out with; the two must stay equal for the
    // platform to meet the slots.
    fields.Set("m_DistanceBetweenPlatforms", Number(SLOT_GAP));
    // The path repeats the instance name and the name of the row holder set below, so all of them
    // change together.
    fields.Set("m_PlatformContainer", Ref("Platform Section/Platforms"));
    overrides.Set("SimulationArea", std::move(fields));
    JsonOut sectionOut = Instance("PlatformSection", "Platform Section", std::move(overrides));
    JsonOut rowHolder = JsonOut::Object();
    rowHolder.Set("name", "Platforms");
    rowHolder.Set("children", std::move(row));
    JsonOut children = JsonOut::Array();
    children.Push(std::move(rowHolder));
    sectionOut.Set("children", std::move(children));
    objects.Push(std::move(sectionOut));
    for (size_t i = 0; i < section->m_Targets.size(); ++i) {
      const LayoutObject& target = section->m_Targets[i];
      JsonOut entry;
      std::string name, gate;
      // Targets stand past the course, so the limit is the full track. A gate among them is still
      // recorded in `gates`, but the returned component name goes unused here: targets get no
      // links to each other.
      if (!writer.Object(target, rowEnd + TARGETS_AFTER_ROW + target.m_Along, total, entry, name, gate)) {
        error = writer.error;
        return false;
      }
      objects.Push(std::move(entry));
    }
  }

  // The ending run, laid out from its preset: numbered grounds to the end of the track, rows of
  // blocks on them whose health grows row by row, and the best-distance marker beside them.
  {
    JsonOut grounds_ = JsonOut::Array();
    for (int i = 0; i < static_cast<int>(grounds); ++i) {
      JsonOut overrides = JsonOut::Object();
      overrides.Set("TrackPlacement", Placement(groundFromEnd(i), 0.0f, true));
      grounds_.Push(Instance(preset->PlatformObject.Name(), "Ground " + std::to_string(i), std::move(overrides)));
    }
    JsonOut blocks = JsonOut::Array();
    // Counts rows across all kinds and is not reset between them. With six grounds, a frequency of
    // 2, a start of 10 and 5 more per row, the first kind stands on grounds 1 and 3 with 10 and
    // 15, and the next kind begins at 20.
    int rowIndex = 0;
    for (const auto& kind : preset->EndingObjects) {
      if (!kind.Object) continue;
      const int every = std::max(kind.Frequency, 1);
      const int across = std::max(static_cast<int>(kind.ObjectPerRow), 1);
      // Every `every`-th ground from the second, never the last (the ending object's).
      for (int g = 1; g < static_cast<int>(grounds) - 1; g += every) {
        const float health = preset->m_StartHealth + preset->m_AddHealthPerRow * static_cast<float>(rowIndex++);
        for (int j = 0; j < across; ++j) {
          // Centres the row on the track before the preset's shift: three blocks 2 m apart stand
          // at -2, 0 and 2, four at -3, -1, 1 and 3.
          const float offset =
              (static_cast<float>(j) - static_cast<float>(across - 1) / 2) * kind.DistanceBetweenObjects +
              kind.PositionOffset.x;
          JsonOut overrides = JsonOut::Object();
          // The distance counts from the end, so taking RowDistance off moves the row forward
          // along the run.
          overrides.Set("TrackPlacement", Placement(groundFromEnd(g) - kind.RowDistance, offset, true));
          JsonOut damageable = JsonOut::Object();
          damageable.Set("m_HealhType", "Health");
          damageable.Set("m_MaxHealth", Number(health));
          overrides.Set("ModuleDamageable", std::move(damageable));
          blocks.Push(Instance(kind.Object.Name(), "Block " + std::to_string(g) + "-" + std::to_string(j),
                               std::move(overrides)));
        }
      }
    }
    JsonOut markerPlacement = Placement(groundFromEnd(0), 5.6f, true);
    markerPlacement.Set("m_OffTrack", true);
    JsonOut markerOverrides = JsonOut::Object();
    markerOverrides.Set("TrackPlacement", std::move(markerPlacement));
    JsonOut controller = JsonOut::Object();
    controller.Set("m_RunnerEndingGenerator", Ref("Ending", "RunnerEndingGenerator"));
    markerOverrides.Set("HighScoreController", std::move(controller));
    JsonOut marker = Instance(preset->HighScoreObject.Name(), "HighScore", std::move(markerOverrides));

    // The ending's root shares the finish line's spot. Here the placement is an entry in a
    // component list, not an override, so it has to carry its own type.
    JsonOut placement = Placement(finishFromEnd, 0.0f, true);
    placement.Set("type", "TrackPlacement");
    JsonOut generator = JsonOut::Object();
    generator.Set("type", "RunnerEndingGenerator");
    JsonOut presetRef = JsonOut::Object();
    presetRef.Set("asset", "EndingPreset");
    generator.Set("GeneratorPreset", std::move(presetRef));
    // Both holder paths depend on the names "Ending", "Obstacles" and "Grounds" given below.
    generator.Set("ObstacleHolder", Ref("Ending/Obstacles"));
    generator.Set("PlatformHolder", Ref("Ending/Grounds"));
    JsonOut components = JsonOut::Array();
    components.Push(std::move(placement));
    components.Push(std::move(generator));
    auto holder = [](const char* name, JsonOut children) {
      JsonOut out = JsonOut::Object();
      out.Set("name", name);
      out.Set("children", std::move(children));
      return out;
    };
    JsonOut children = JsonOut::Array();
    children.Push(holder("Grounds", std::move(grounds_)));
    children.Push(holder("Obstacles", std::move(blocks)));
    children.Push(std::move(marker));
    JsonOut ending = JsonOut::Object();
    ending.Set("name", "Ending");
    ending.Set("components", std::move(components));
    ending.Set("children", std::move(children));
    objects.Push(std::move(ending));
  }

  // Scenery beside the track, on both sides in turn, the same for every play of the level.
  if (!environment->m_Objects.empty()) {
    // The file name and the layout's seed alone start the sequence. One more or one fewer draw
    // anywhere in the loop changes everything placed after it.
    Scatter scatter{Engine::Fnv1a(file) ^ layout.m_Seed};
    JsonOut scenery = JsonOut::Array();
    // At least a metre, so that a zero or negative setting cannot keep the loop from advancing.
    const float space = std::max(environment->m_ObjectSpace, 1.0f);
    int index = 0;
    // The first object stands within one space of the start, and each step is 0.7 to 1.3 spaces:
    // 14 to 26 m for a space of 20. Nothing is placed in the last 10 m.
    for (float d = space * scatter.Next(); d < total - 10.0f; d += space * (0.7f + 0.6f * scatter.Next())) {
      // The modulo keeps the index inside the list even if the product were to reach its size.
      const Engine::TemplateRef& kind =
          environment->m_Objects[static_cast<size_t>(scatter.Next() * environment->m_Objects.size()) %
                                 environment->m_Objects.size()];
      // An empty entry leaves a gap but does not advance `index`, so sides keep alternating and
      // numbers stay consecutive among the objects that are placed.
      if (!kind) continue;
      const float side = index % 2 == 0 ? -1.0f : 1.0f;
      JsonOut placement = Placement(d, side * scatter.Range(environment->m_PlacementOffsetX));
      placement.Set("m_Height", Number(scatter.Range(environment->m_PlacementOffsetY)));
      placement.Set("m_Yaw", Number(360.0f * scatter.Next()));
      placement.Set("m_OffTrack", true);
      JsonOut overrides = JsonOut::Object();
      overrides.Set("TrackPlacement", std::move(placement));
      scenery.Push(Instance(kind.Name(), "Scenery " + std::to_string(++index), std::move(overrides)));
    }
    JsonOut holder = JsonOut::Object();
    holder.Set("name", "Scenery");
    holder.Set("children", std::move(scenery));
    objects.Push(std::move(holder));
  }

  scene = JsonOut::Object();
  scene.Set("objects", std::move(objects));
  return true;
}

}  // namespace Orvane::Levels
