#pragma once

#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Orvane::Core {

// Runs a routine on a throw-away scene object so that it outlives whoever started it. The
// object lives in the scene active at that moment and is destroyed when the routine ends;
// unloading that scene ends the routine unfinished.
class RoutineStarter : public Engine::Component {
 public:
  // Creates "<name>_routine" with a starter on it and runs `routine` there.
  static Engine::RoutineHandle Start(Engine::Routine routine, const std::string& _name);
  Engine::RoutineHandle RunRoutine(Engine::Routine routine);

  static void Describe(Engine::Schema<RoutineStarter>&) {}

 private:
  // Runs `routine` nested, then destroys this starter's object. An error in the routine ends
  // the helper before that, so the object stays.
  Engine::Routine RunRoutineHelper(Engine::Routine routine);
};

}  // namespace Orvane::Core
