#pragma once

#include <vector>

#include "engine/assets/SceneEvent.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::RunnerGenerator {

// A scene-wired list of events without arguments.
class EventInitializer : public Engine::Component {
 public:
  std::vector<Engine::SceneEvent> m_Events;

  // Invokes every non-empty event in list order.
  void TriggerEvents();

  static void Describe(Engine::Schema<EventInitializer>& s);
};

}  // namespace Orvane::RunnerGenerator
