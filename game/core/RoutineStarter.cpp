#include "game/core/RoutineStarter.h"

#include "engine/core/SceneObject.h"

namespace Orvane::Core {

Engine::RoutineHandle RoutineStarter::Start(Engine::Routine routine, const std::string& _name) {
  Engine::SceneObject* object = Engine::SceneObject::Create(_name + "_routine");
  if (!object) return {};
  return object->AddComponent<RoutineStarter>()->RunRoutine(std::move(routine));
}

Engine::RoutineHandle RoutineStarter::RunRoutine(Engine::Routine routine) {
  return StartRoutine(RunRoutineHelper(std::move(routine)));
}

Engine::Routine RoutineStarter::RunRoutineHelper(Engine::Routine routine) {
  co_await routine;
  Engine::Destroy(&GetSceneObject());
}

}  // namespace Orvane::Core
