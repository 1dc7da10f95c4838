/*
 * Delivers named events to listener lists kept in one map on the bus instance. The static calls
 * look up the bus and then the name: listening creates a missing entry, while triggering and
 * leaving pass over an unknown name. Delivery happens inside TriggerEvent, so the parameters need
 * to live only until it returns.
 */
#include "game/core/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace Orvane::Managers {

void EventManager::OnCreate() {
  SetInstance();
  Init();
}

void EventManager::Init() {
  // An existing map is kept, so repeated calls lose no listeners.
  if (!m_EventDictionary) m_EventDictionary = std::make_unique<EventDictionary>();
}

void EventManager::StartListening(std::string_view eventName, EventListener listener) {
  EventManager* bus = Instance();
  if (!bus) {
    Engine::Log::Warning("[EventManager] No event bus: cannot listen to \"" + std::string(eventName) + "\"");
    return;
  }
  // The bus may be reached before its OnCreate has run, so the map is ensured here as well.
  bus->Init();
  auto it = bus->m_EventDictionary->find(eventName);
  if (it == bus->m_EventDictionary->end())
    it = bus->m_EventDictionary->emplace(std::string(eventName), Core::CallbackList<const EventParams*>()).first;
  it->second.Add(std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const EventListener& listener) {
  // During shutdown the bus may already be gone; there is nothing left to leave then.
  EventManager* bus = Stored().Get();
  if (!bus) bus = Instance();
  if (!bus || !bus->m_EventDictionary) return;
  auto it = bus->m_EventDictionary->find(eventName);
  // The entry stays in the map even when its list becomes empty.
  if (it != bus->m_EventDictionary->end()) it->second.Remove(listener);
}

void EventManager::TriggerEvent(std::string_view eventName, const EventParams* params) {
  // The level is checked first so that the text is built only when it will be logged. This comes
  // before the lookup, so an event without a bus or listeners is logged too.
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug)) {
    std::string line = "event " + std::string(eventName);
    if (params && !params->empty()) line += " " + DescribeParams(params);
    Engine::Log::Debug(line);
  }
  EventManager* bus = Instance();
  if (!bus || !bus->m_EventDictionary) return;
  auto it = bus->m_EventDictionary->find(eventName);
  if (it == bus->m_EventDictionary->end()) return;
  // A listener may subscribe to new names during this call, since inserting into a std::map leaves
  // its other entries in place.
  it->second.Invoke(params);
}

size_t EventManager::ListenerCount(std::string_view eventName) const {
  if (!m_EventDictionary) return 0;
  auto it = m_EventDictionary->find(eventName);
  return it == m_EventDictionary->end() ? 0 : it->second.Count();
}

std::string DescribeParams(const EventParams* params) {
  std::string out;
  if (!params) return out;
  // The map is sorted by key, so equal parameters give the same text, such as "_amount=5
  // _isLast=true".
  for (const auto& [key, value] : *params) {
    if (!out.empty()) out += ' ';
    out += key + "=";
    std::visit(
        [&out](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The branch is chosen at compile time for each type of the variant; the last one takes
          // both integer widths.
          if constexpr (std::is_same_v<V, std::monostate>)
            out += "none";
          else if constexpr (std::is_same_v<V, bool>)
            out += v ? "true" : "false";
          else if constexpr (std::is_same_v<V, std::string>)
            out += "\"" + v + "\"";
          else if constexpr (std::is_same_v<V, Engine::Ref<Engine::Object>>)
            out += v ? "object" : "none";
          else if constexpr (std::is_same_v<V, float>)
            out += Engine::NumberFormat::Format(v, "");
          else
            out += std::to_string(v);
        },
        value);
  }
  return out;
}

}  // namespace Orvane::Managers
