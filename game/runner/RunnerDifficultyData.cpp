/*
 * Registers the difficulty settings by name and builds the list of group names for a level, either
 * the authored list passed straight through or a weighted, shuffled mix of the three tiers.
 */
#include "game/runner/RunnerDifficultyData.h"

#include "engine/assets/Schema.h"
#include "game/core/Utilities.h"

namespace Orvane::RunnerGenerator {

void RunnerDifficultyData::Describe(Engine::Schema<RunnerDifficultyData>& s) {
  s.Field("m_PlacementOrder", &RunnerDifficultyData::m_PlacementOrder);
  s.Field("m_SpaceAfter", &RunnerDifficultyData::m_SpaceAfter);
  s.Field("m_SpaceBefore", &RunnerDifficultyData::m_SpaceBefore);
  s.Field("m_EasyGroupRate", &RunnerDifficultyData::m_EasyGroupRate);
  s.Field("m_MediumGroupRate", &RunnerDifficultyData::m_MediumGroupRate);
  s.Field("m_HardGroupRate", &RunnerDifficultyData::m_HardGroupRate);
  s.Field("m_OrderedGroup", &RunnerDifficultyData::m_OrderedGroup);
  s.Field("m_EasyGroups", &RunnerDifficultyData::m_EasyGroups);
  s.Field("m_MediumGroups", &RunnerDifficultyData::m_MediumGroups);
  s.Field("m_HardGroups", &RunnerDifficultyData::m_HardGroups);
}

std::vector<std::string>& RunnerDifficultyData::GetGroupList() {
  if (m_PlacementOrder == PlacementOrder::Ordered) return m_OrderedGroup;
  // The buffer is reused, so a list returned by an earlier random call changes here; copy it to
  // keep it.
  m_Generated.clear();
  const std::pair<const std::vector<std::string>*, int32_t> parts[] = {
      {&m_EasyGroups, m_EasyGroupRate}, {&m_MediumGroups, m_MediumGroupRate}, {&m_HardGroups, m_HardGroupRate}};
  // A rate repeats its whole tier: rates 2, 1 and 0 with 3 easy, 2 medium and 4 hard names give 3
  // x 2 + 2 x 1 = 8 entries. Zero or less drops the tier.
  for (auto [list, rate] : parts)
    for (int32_t i = 0; i < rate; ++i) m_Generated.insert(m_Generated.end(), list->begin(), list->end());
  Core::Utilities::Utilities::Shuffle(m_Generated);
  return m_Generated;
}

}  // namespace Orvane::RunnerGenerator
