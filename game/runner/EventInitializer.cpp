/*
 * Exposes a list of events to scenes and fires them through one callable method.
 */
#include "game/runner/EventInitializer.h"

#include "engine/assets/Schema.h"

namespace Orvane::RunnerGenerator {

void EventInitializer::Describe(Engine::Schema<EventInitializer>& s) {
  s.Field("m_Events", &EventInitializer::m_Events);
  s.Method("TriggerEvents", &EventInitializer::TriggerEvents);
}

void EventInitializer::TriggerEvents() {
  // Iterates over a copy, so a handler that changes m_Events cannot invalidate the loop.
  const std::vector<Engine::SceneEvent> events = m_Events;
  for (const Engine::SceneEvent& event : events)
    if (!event.Empty()) event.Invoke();
}

}  // namespace Orvane::RunnerGenerator
