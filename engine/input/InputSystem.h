#pragma once

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Finger.h"
#include "engine/input/InputQueue.h"

namespace Orvane::Engine {

// Applies the input of the frame: in BeginFrame it runs the injector's step, takes the
// events of InputQueue, updates Touch and Keyboard and raises the touch notifications (in
// the order Touch documents). Keep one for the runtime's life, added with
// Runtime::Current()->AddSystem(&input) before any system that reads input. A device back end
// that polls in its own BeginFrame should be added before this one, or its events apply a frame
// late.
class InputSystem : public RuntimeSystem {
 public:
  // Starts from no fingers, no keys held and empty queues.
  InputSystem();
  // Leaves the current runtime's systems if it is still among them.
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void BeginFrame() override;

  // Sees each frame's events after the injector's step and before any of them applies: a
  // recorder reads them, a replay puts its own in their place. Without one the events apply as
  // they came.
  using EventHook = std::function<void(std::vector<InputQueue::Event>& events)>;
  void SetEventHook(EventHook hook) { m_EventHook = std::move(hook); }

  // Forgets the current runtime's fingers, keys, queued and scheduled input; notification
  // listeners stay.
  static void Reset();

 private:
  void Apply(const InputQueue::Event& event);

  EventHook m_EventHook;
  std::vector<InputQueue::Event> m_Events;
  std::vector<Finger*> m_Downs;
  std::vector<Finger*> m_Ups;
};

}  // namespace Orvane::Engine
