#pragma once

#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Engine {
class VirtualCamera;
}
namespace Orvane::RunnerGenerator {
class Runner;
}

namespace Orvane::Managers {

// The entry point to a level scene: its runner, its cameras, its light and fog objects.
class LevelManager : public Core::Utilities::SingletonComponent<LevelManager> {
 public:
  Engine::Ref<Engine::Component> m_Light_1;
  Engine::Ref<Engine::SceneObject> m_VerticalFog;
  // The level's Runner. Its type lives in game/runner, which builds on this folder, so the field
  // holds it as a component (the scene names it: "component": "Runner"); read it with GetRunner().
  Engine::Ref<Engine::Component> m_Runner;
  Engine::Ref<Engine::SceneObject> m_PoolObjectsContainer;

  // After `delay` seconds (at least one frame), `cam` gets priority 1 and every other camera
  // of the level priority 0, so the rig blends to it.
  void SelectCamera(Engine::VirtualCamera* cam, float delay);
  // The runner of m_Runner, or null. A template so that it compiles only where the Runner is
  // known (game/runner and the folders above it) and this folder need not include it.
  template <class R = RunnerGenerator::Runner>
  R* GetRunner() const {
    return dynamic_cast<R*>(m_Runner.Get());
  }
  const std::vector<Engine::Ref<Engine::VirtualCamera>>& VirtualCameras() const { return m_VCamList; }

  // Why `scene` cannot be played as a level, or empty when it can: a level has a squad (a
  // LevelManager whose m_Runner is set), a track under it (the runner's spline follower on a
  // spline of two points or more) and a finish (a FinishController). Shipped scenes that are no
  // levels (the test scene, the start-up and interface scenes) and empty files lack them.
  static std::string WhyNotALevel(const Engine::Scene& scene);

  // Every active virtual camera in the loaded scenes.
  void OnStart() override;
  // m_Runner, when set, must be a component registered as "Runner".
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<LevelManager>& s);

 private:
  std::vector<Engine::Ref<Engine::VirtualCamera>> m_VCamList;
};

}  // namespace Orvane::Managers
