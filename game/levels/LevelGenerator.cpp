#include "game/levels/LevelGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "game/flow/GameManager.h"
#include "game/runner/RunnerDifficultyData.h"

namespace Orvane::Levels {

namespace {

using RunnerGenerator::RunnerDifficultyData;

// The seed's own sequence (SplitMix64), so a level never depends on the game's random state.
struct Dice {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  float Range(Engine::Vector2 range) { return range.x + (range.y - range.x) * Unit(); }
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

// The slots a generated section may hold, and the targets after its row.
constexpr const char* SKILL_SLOTS[] = {"SlotDoubleShot", "SlotPierce", "SlotRicochet", "SlotTripleShot"};
constexpr const char* STAT_SLOTS[] = {"SlotDamage", "SlotFireRate", "SlotRange"};
constexpr const char* TARGET_GROUPS[] = {"TargetsPierceRow", "TargetsEnemyPack"};

// How GameManager::GeneratedLevelName begins.
constexpr const char* PREFIX = "Generated ";
// Generated levels of one loop.
constexpr int64_t LOOP_LENGTH = 10;

}  // namespace

std::string LevelGenerator::GeneratedName(int64_t k) { return Managers::GameManager::GeneratedLevelName(k); }

int64_t LevelGenerator::GeneratedIndex(const std::string& name) {
  const std::string_view prefix(PREFIX);
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int64_t k = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  auto [end, ec] = std::from_chars(first, last, k);
  return ec == std::errc() && end == last && k > 0 ? k : 0;
}

LevelLayout LevelGenerator::GeneratedLayout(int64_t k) {
  LevelLayout layout;
  layout.m_File = "levels/" + GeneratedName(k);
  layout.m_Loop = static_cast<int32_t>((k - 1) / LOOP_LENGTH);
  // The first loop's records get tougher from loop to loop; past the last, longer courses.
  static const char* const RECORDS[] = {"Loop1", "Loop2", "Loop3"};
  layout.m_Difficulty = RECORDS[std::min<int64_t>(layout.m_Loop, 2)];
  layout.m_GroupCount = 8 + std::min<int32_t>(layout.m_Loop, 4);
  layout.m_Seed = 0x5EED0000ull + static_cast<uint64_t>(k) * 7919ull;
  layout.m_Environment = ENVIRONMENTS[static_cast<size_t>(k - 1) % std::size(ENVIRONMENTS)];
  return layout;
}

bool LevelGenerator::Fill(LevelLayout& layout, const GroupLibrary& library, std::string& error) {
  Engine::AssetDatabase::Get().EnsureLoaded();
  auto* record = dynamic_cast<RunnerDifficultyData*>(Engine::AssetDatabase::Get().Find(layout.m_Difficulty));
  if (!record) {
    error = layout.m_File + ": difficulty: no difficulty record named \"" + layout.m_Difficulty + "\"";
    return false;
  }
  Dice dice{layout.m_Seed * 0x2545F4914F6CDD1Dull + 1};
  // The record's groups: its authored order, or its lists repeated by their rates, shuffled.
  std::vector<std::string> names;
  if (record->m_PlacementOrder == RunnerDifficultyData::PlacementOrder::Ordered) {
    names = record->m_OrderedGroup;
  } else {
    const std::pair<const std::vector<std::string>*, int32_t> parts[] = {
        {&record->m_EasyGroups, record->m_EasyGroupRate},
        {&record->m_MediumGroups, record->m_MediumGroupRate},
        {&record->m_HardGroups, record->m_HardGroupRate}};
    for (auto [list, rate] : parts)
      for (int32_t i = 0; i < rate; ++i) names.insert(names.end(), list->begin(), list->end());
    for (size_t i = names.size(); i > 1; --i) std::swap(names[i - 1], names[dice.Below(i)]);
    // The same group twice in a row reads as a repeat: move the second further on.
    for (size_t i = 1; i < names.size(); ++i)
      if (names[i] == names[i - 1])
        for (size_t j = i + 1; j < names.size(); ++j)
          if (names[j] != names[i]) {
            std::swap(names[i], names[j]);
            break;
          }
  }
  if (layout.m_GroupCount > 0 && names.size() > static_cast<size_t>(layout.m_GroupCount))
    names.resize(static_cast<size_t>(layout.m_GroupCount));
  if (names.empty()) {
    error = layout.m_File + ": difficulty " + layout.m_Difficulty + " names no groups";
    return false;
  }
  float at = FIRST_GROUP_AT;
  layout.m_Groups.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    const LayoutGroup* group = library.Find(names[i]);
    if (!group) {
      error = layout.m_File + ": difficulty " + layout.m_Difficulty + " names the group \"" + names[i] +
              "\", which levels/library/Groups.json does not hold";
      return false;
    }
    if (i > 0) at += dice.Range(record->m_SpaceBefore);
    LayoutGroup placed;
    placed.m_Name = group->m_Name;
    placed.m_At = std::round(at);
    placed.m_Entry = "groups[" + std::to_string(i) + "]";
    layout.m_Groups.push_back(placed);
    at = placed.m_At + group->m_Length + dice.Range(record->m_SpaceAfter);
  }
  // A track that swings from side to side, straight at its start and at its end, long enough
  // for the last group.
  const float course = at + 6.0f;
  layout.m_Track.clear();
  const int points = static_cast<int>(std::ceil(course / CONTROL_POINT_DISTANCE)) + 1;
  for (int i = 0; i < points; ++i) {
    float x = 0.0f;
    if (i >= 2 && i + 1 < points) x = std::round((dice.Unit() * 2.0f - 1.0f) * CURVE_LIMIT);
    layout.m_Track.emplace_back(x, 0.0f, static_cast<float>(i) * CONTROL_POINT_DISTANCE);
  }
  // The last point straight on from the one before it, so the track leaves the course ahead,
  // where the last group ends (a bending course runs a little longer than its points are apart).
  layout.m_Track.back().x = layout.m_Track[layout.m_Track.size() - 2].x;
  layout.m_Track.back().z = std::max(layout.m_Track[layout.m_Track.size() - 2].z + 10.0f, course);
  LayoutPlatform section;
  const size_t minions = 2 + dice.Below(2);
  for (size_t i = 0; i < minions; ++i)
    section.m_Minions.emplace_back(static_cast<float>(i) * 3.0f, (static_cast<float>(i) - (minions - 1) / 2.0f) * 2.2f);
  // The row alternates skills and stats, a skill first, so every push earns a skill.
  std::vector<std::string> skills(std::begin(SKILL_SLOTS), std::end(SKILL_SLOTS));
  std::vector<std::string> stats(std::begin(STAT_SLOTS), std::end(STAT_SLOTS));
  for (size_t i = skills.size(); i > 1; --i) std::swap(skills[i - 1], skills[dice.Below(i)]);
  for (size_t i = stats.size(); i > 1; --i) std::swap(stats[i - 1], stats[dice.Below(i)]);
  // Triple shot builds on double shot: it comes after it.
  const auto triple = std::find(skills.begin(), skills.end(), "SlotTripleShot");
  const auto twice = std::find(skills.begin(), skills.end(), "SlotDoubleShot");
  if (triple < twice) std::iter_swap(triple, twice);
  std::vector<std::string> slots;
  const size_t count = 5 + dice.Below(3);
  for (size_t i = 0; slots.size() < count && i < skills.size() + stats.size(); ++i) {
    if (i < skills.size()) slots.push_back(skills[i]);
    if (i < stats.size() && slots.size() < count) slots.push_back(stats[i]);
  }
  section.m_Slots = slots;
  section.m_Health = 16.0f + static_cast<float>(layout.m_Loop);
  if (const LayoutGroup* targets = library.Find(TARGET_GROUPS[dice.Below(std::size(TARGET_GROUPS))]))
    section.m_Targets = targets->m_Objects;
  layout.m_Platform = std::move(section);
  return true;
}

}  // namespace Orvane::Levels
