#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace Orvane::RunnerGenerator {

// Scenery placed beside the track.
class RunnerEnvironmentData : public Engine::DataAsset {
 public:
  std::vector<Engine::TemplateRef> m_Objects;
  Engine::Vector2 m_PlacementOffsetX{0.0f};
  Engine::Vector2 m_PlacementOffsetY{0.0f};
  float m_ObjectSpace = 0.0f;

  // A new list of the templates in shuffled order.
  std::vector<Engine::TemplateRef> GetObjectList() const;

  static void Describe(Engine::Schema<RunnerEnvironmentData>& s);
};

}  // namespace Orvane::RunnerGenerator
