#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace Orvane::RunnerGenerator {

// How a level's track object groups are chosen: an authored order, or easy, medium and hard
// groups repeated by their rates and shuffled. Groups are named by their names in the group
// library (levels/Groups.json); m_SpaceBefore and m_SpaceAfter are the ranges of free track
// the generator leaves before and after each.
class RunnerDifficultyData : public Engine::DataAsset {
 public:
  enum class PlacementOrder : int32_t { Random = 0, Ordered = 1 };

  PlacementOrder m_PlacementOrder = PlacementOrder::Random;
  Engine::Vector2 m_SpaceAfter{0.0f};
  Engine::Vector2 m_SpaceBefore{0.0f};
  int32_t m_EasyGroupRate = 1;
  int32_t m_MediumGroupRate = 1;
  int32_t m_HardGroupRate = 1;
  std::vector<std::string> m_OrderedGroup;
  std::vector<std::string> m_EasyGroups;
  std::vector<std::string> m_MediumGroups;
  std::vector<std::string> m_HardGroups;

  // Ordered: the authored list itself (later changes to it show through). Random: a new list
  // each call, held by the asset until the next call.
  std::vector<std::string>& GetGroupList();

  static void Describe(Engine::Schema<RunnerDifficultyData>& s);

 private:
  std::vector<std::string> m_Generated;
};

}  // namespace Orvane::RunnerGenerator
