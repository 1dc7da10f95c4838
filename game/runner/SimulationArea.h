#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::RunnerGenerator {

// The stretch where the squad stops and a gun platform takes over: its platforms, the distance
// from the first to the last and the health spent on the way.
class SimulationArea : public Engine::Component {
 public:
  Engine::Ref<Engine::Component> m_GunPlatform;
  Engine::Ref<Engine::SceneObject> m_PlatformContainer;
  Engine::TemplateRef m_RewardPlatform;
  bool m_CustomizeHealth = false;
  float m_TotalHealth = 0.0f;
  float m_PerHealth = 0.0f;
  Engine::Vector3 m_StartPoint{0.0f};
  float m_DistanceBetweenPlatforms = 4.0f;
  int32_t m_PlatformCount = 0;
  float m_TotalDistance = 0.0f;
  std::vector<Engine::Ref<Engine::SceneObject>> m_Platforms;

  // Tougher on every loop over the level list; distance and health from the platforms.
  void OnStart() override;

  static void Describe(Engine::Schema<SimulationArea>& s);
};

}  // namespace Orvane::RunnerGenerator
