/*
 * Registers the surroundings' settings by name and deals out the scenery templates in shuffled
 * order.
 */
#include "game/runner/RunnerEnvironmentData.h"

#include "engine/assets/Schema.h"
#include "game/core/Utilities.h"

namespace Orvane::RunnerGenerator {

void RunnerEnvironmentData::Describe(Engine::Schema<RunnerEnvironmentData>& s) {
  s.Field("m_LevelBase", &RunnerEnvironmentData::m_LevelBase);
  s.Field("m_Objects", &RunnerEnvironmentData::m_Objects);
  s.Field("m_PlacementOffsetX", &RunnerEnvironmentData::m_PlacementOffsetX);
  s.Field("m_PlacementOffsetY", &RunnerEnvironmentData::m_PlacementOffsetY);
  s.Field("m_ObjectSpace", &RunnerEnvironmentData::m_ObjectSpace).Min(1.0);
}

std::vector<Engine::TemplateRef> RunnerEnvironmentData::GetObjectList() const {
  // Shuffling a copy keeps the authored order intact and lets the method stay const. A template
  // listed twice stays in twice, so repeats raise its share.
  std::vector<Engine::TemplateRef> list = m_Objects;
  Core::Utilities::Utilities::Shuffle(list);
  return list;
}

}  // namespace Orvane::RunnerGenerator
