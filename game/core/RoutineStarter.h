#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Orvane::Engine {
class Scene;
}

namespace Orvane::Core {

// Runs a routine on a throw-away scene object so that it outlives whoever started it. The
// object lives in the scene active at that moment; unloading that scene ends the routine
// unfinished. When the routine ends the object is not destroyed but kept idle (named
// IDLE_NAME) for the next routine started in that scene, so delayed calls and tweens during play
// allocate no objects.
class RoutineStarter : public Engine::Component {
 public:
  static constexpr const char* IDLE_NAME = "RoutineStarter";

  // Names an idle starter of the active scene (or a new one) "<name>_routine" and runs
  // `routine` there.
  static Engine::RoutineHandle Start(Engine::Routine routine, const std::string& _name);
  Engine::RoutineHandle RunRoutine(Engine::Routine routine);
  // Makes idle starters in `scene` until it has `count`: a scene that prepares some while it
  // loads runs its delayed calls and tweens without making objects in play.
  static void Prepare(Engine::Scene& scene, int count);
  // Its routine has ended and it waits for the next.
  bool IsIdle() const { return m_Idle; }

  static void Describe(Engine::Schema<RoutineStarter>&) {}

 private:
  // Runs `routine` nested, then sets this starter idle. An error in the routine ends the
  // helper before that, so the object stays as it is.
  Engine::Routine RunRoutineHelper(Engine::Routine routine);
  bool m_Idle = false;
};

}  // namespace Orvane::Core
