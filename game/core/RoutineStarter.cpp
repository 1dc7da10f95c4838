#include "game/core/RoutineStarter.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Core {

namespace {
// Starters whose routine ended, in any scene of the current runtime; a starter whose scene went
// reads as empty. Each runtime keeps its own: another's would read as empty here.
struct IdleList {
  std::vector<Engine::Ref<RoutineStarter>> m_Starters;
  IdleList() { m_Starters.reserve(64); }
};
std::vector<Engine::Ref<RoutineStarter>>& IdleStarters() {
  return Engine::Runtime::CurrentState<IdleList>().m_Starters;
}

// Where a reused starter's name is put together; its room holds every name seen so far.
std::string& NameScratch() {
  static std::string name = [] {
    std::string text;
    text.reserve(64);
    return text;
  }();
  return name;
}

RoutineStarter* TakeIdle(const Engine::Scene* scene) {
  auto& idle = IdleStarters();
  // Runs from the back, so erasing an entry does not shift those still to be visited, and the
  // starter that became idle last is reused first.
  for (size_t i = idle.size(); i-- > 0;) {
    RoutineStarter* starter = idle[i].Get();
    // Living starters of other scenes stay listed. With no active scene, every living starter is
    // passed over.
    if (starter && &starter->GetSceneObject().GetScene() != scene) continue;
    // Empty references met on the way are cleared out here. A starter of this scene leaves the
    // list even if it is disabled, but only an active one is handed out.
    idle.erase(idle.begin() + static_cast<std::ptrdiff_t>(i));
    if (starter && starter->IsActiveAndEnabled()) return starter;
  }
  return nullptr;
}
}  // namespace

Engine::RoutineHandle RoutineStarter::Start(Engine::Routine routine, const std::string& _name) {
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  RoutineStarter* starter = TakeIdle(scenes ? scenes->GetActiveScene() : nullptr);
  if (!starter) {
    Engine::SceneObject* object = Engine::SceneObject::Create(_name + "_routine");
    if (!object) return {};
    starter = object->AddComponent<RoutineStarter>();
  } else {
    // The shared buffer keeps its room between calls, so building the name rarely allocates.
    std::string& name = NameScratch();
    name.assign(_name).append("_routine");
    starter->GetSceneObject().SetName(name);
  }
  // Cleared before the routine starts, as a routine that ended at once would otherwise have its
  // idle mark wiped.
  starter->m_Idle = false;
  return starter->RunRoutine(std::move(routine));
}

void RoutineStarter::Prepare(Engine::Scene& scene, int count) {
  // Creates the buffer now rather than at the first reuse in play.
  NameScratch();
  int idle = 0;
  // Idle starters already in the scene count: with 3 there and a count of 5, only 2 are made.
  for (const auto& ref : IdleStarters())
    if (RoutineStarter* starter = ref.Get(); starter && &starter->GetSceneObject().GetScene() == &scene) ++idle;
  for (; idle < count; ++idle) {
    // Named long first: assigning never shrinks, so the names of the routines it runs fit.
    Engine::SceneObject* object = Engine::SceneObject::Create(std::string(48, ' '), &scene);
    object->SetName(IDLE_NAME);
    RoutineStarter* starter = object->AddComponent<RoutineStarter>();
    starter->m_Idle = true;
    IdleStarters().push_back(Engine::Ref<RoutineStarter>(starter));
  }
}

Engine::RoutineHandle RoutineStarter::RunRoutine(Engine::Routine routine) {
  return StartRoutine(RunRoutineHelper(std::move(routine)));
}

Engine::Routine RoutineStarter::RunRoutineHelper(Engine::Routine routine) {
  // The steps below wait for the whole nested routine, so the starter cannot be taken again while
  // it runs.
  co_await routine;
  m_Idle = true;
  GetSceneObject().SetName(IDLE_NAME);
  // TakeIdle removed the entry when Start took this starter, so it is listed once again, not
  // twice.
  IdleStarters().push_back(Engine::Ref<RoutineStarter>(this));
}

}  // namespace Orvane::Core
