#include "game/flow/LevelManager.h"

#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/RoutineStarter.h"
#include "game/core/Utilities.h"

namespace Orvane::Managers {

namespace {
// More than a level runs at once (a camera switch, a jump, a few coin bursts).
constexpr int PREPARED_ROUTINE_STARTERS = 8;
}  // namespace

void LevelManager::Describe(Engine::Schema<LevelManager>& s) {
  s.Field("m_Light_1", &LevelManager::m_Light_1);
  s.Field("m_VerticalFog", &LevelManager::m_VerticalFog);
  s.Field("m_Runner", &LevelManager::m_Runner);
  s.Field("m_PoolObjectsContainer", &LevelManager::m_PoolObjectsContainer);
}

void LevelManager::OnValidate(Engine::LoadIssues& issues) {
  // The field's type cannot say it (see m_Runner), so the registered name does.
  Engine::Component* runner = m_Runner.Get();
  if (!runner) return;
  const Engine::ComponentTypeInfo* type = Engine::ComponentRegistry::Find(std::type_index(typeid(*runner)));
  if (!type || type->name != "Runner")
    issues.Error("m_Runner", "the level's runner must be a Runner component, not " +
                                 (type ? "a " + type->name : std::string("an unregistered component")));
}

std::string LevelManager::WhyNotALevel(const Engine::Scene& scene) {
  // The finish's type lives in game/ending, above this folder: it is known by its registered name.
  static constexpr std::string_view FINISH_TYPE = "FinishController";
  const LevelManager* level = scene.FindFirst<LevelManager>(true);
  if (!level) return "it has no LevelManager";
  const Engine::Component* runner = level->m_Runner.Get();
  if (!runner) return "its LevelManager names no squad (m_Runner)";
  const auto* follower = runner->GetSceneObject().Get<Engine::SplineFollower>();
  const Engine::Spline* track = follower ? follower->GetSpline() : nullptr;
  if (!track || !track->IsValid()) return "its squad follows no track (a spline of two points or more)";
  std::vector<Engine::Component*> components;
  scene.FindAll(components, true);
  for (const Engine::Component* component : components)
    if (component->TypeName() == FINISH_TYPE) return {};
  return "it has no finish (a FinishController)";
}

void LevelManager::OnStart() {
  // The level's delayed calls and tweens find their starters made while it loads.
  Core::RoutineStarter::Prepare(GetSceneObject().GetScene(), PREPARED_ROUTINE_STARTERS);
  m_VCamList.clear();
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  for (size_t i = 0; scenes && i < scenes->SceneCount(); ++i) {
    std::vector<Engine::VirtualCamera*> cameras;
    scenes->GetSceneAt(i)->FindAll(cameras);
    for (Engine::VirtualCamera* camera : cameras) m_VCamList.emplace_back(camera);
  }
}

void LevelManager::SelectCamera(Engine::VirtualCamera* cam, float delay) {
  Engine::Ref<LevelManager> self(this);
  Engine::Ref<Engine::VirtualCamera> chosen(cam);
  Core::Utilities::Utilities::DelayedCall(delay, [self, chosen] {
    LevelManager* level = self.Get();
    if (!level) return;
    for (auto& ref : level->m_VCamList)
      if (Engine::VirtualCamera* camera = ref.Get()) camera->SetPriority(camera == chosen.Get() ? 1 : 0);
  });
}

}  // namespace Orvane::Managers
