#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace Orvane::RunnerGenerator {

// A level's surroundings: the level base it is built on (a variant of LevelBase with its sky,
// fog, light, water and track colours) and the scenery placed beside the track, m_ObjectSpace
// apart, m_PlacementOffsetX out from the centre line on either side and m_PlacementOffsetY up.
class RunnerEnvironmentData : public Engine::DataAsset {
 public:
  Engine::TemplateRef m_LevelBase;
  std::vector<Engine::TemplateRef> m_Objects;
  Engine::Vector2 m_PlacementOffsetX{0.0f};
  Engine::Vector2 m_PlacementOffsetY{0.0f};
  float m_ObjectSpace = 0.0f;

  // A new list of the templates in shuffled order.
  std::vector<Engine::TemplateRef> GetObjectList() const;

  static void Describe(Engine::Schema<RunnerEnvironmentData>& s);
};

}  // namespace Orvane::RunnerGenerator
