#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "game/core/CallbackList.h"
#include "game/core/EventParams.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

using EventListener = Core::Callback<const EventParams*>;

// The game's one publish/subscribe hub: named events with a parameter dictionary, delivered
// synchronously to the listeners in subscription order. A trigger runs the list it found when
// it began; listeners may trigger further events, which run to completion first.
class EventManager : public Core::Utilities::SingletonComponent<EventManager> {
 public:
  // Appends `listener` to the name's list (a new name gets a list of its own).
  static void StartListening(std::string_view eventName, EventListener listener);
  // Removes the last occurrence of an equal listener; quiet when there is no bus any more.
  static void StopListening(std::string_view eventName, const EventListener& listener);
  // Calls every listener of the name in order with `params` (which may be null).
  static void TriggerEvent(std::string_view eventName, const EventParams* params);
  static void TriggerEvent(std::string_view eventName, const EventParams& params) { TriggerEvent(eventName, &params); }

  // Creates the empty map when there is none.
  void Init();
  void OnCreate() override;

  // Listener count of a name (0 for a name without an entry).
  size_t ListenerCount(std::string_view eventName) const;

  template <class T>
  static EventListener Listener(T* target, void (T::*method)(const EventParams*)) {
    return EventListener::Bind(target, method);
  }

  static void Describe(Engine::Schema<EventManager>&) {}

 private:
  using EventDictionary = std::map<std::string, Core::CallbackList<const EventParams*>, std::less<>>;
  std::unique_ptr<EventDictionary> m_EventDictionary;
};

}  // namespace Orvane::Managers
