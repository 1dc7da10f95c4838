#include "engine/input/InputQueue.h"

#include <mutex>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
// One runtime's queue. Back ends may collect events on a thread of their own (SDL event
// watches on some platforms).
struct QueueState {
  std::mutex m_Mutex;
  std::vector<InputQueue::Event> m_Events;
};
QueueState& Queue() { return Runtime::CurrentState<QueueState>(); }
}  // namespace

void InputQueue::Push(const Event& event) {
  QueueState& q = Queue();
  std::lock_guard lock(q.m_Mutex);
  q.m_Events.push_back(event);
}

void InputQueue::FingerDown(int id, Vector2 screenPosition) {
  Push({Event::Type::FingerDown, id, screenPosition, Key::Unknown});
}

void InputQueue::FingerMove(int id, Vector2 screenPosition) {
  Push({Event::Type::FingerMove, id, screenPosition, Key::Unknown});
}

void InputQueue::FingerUp(int id, Vector2 screenPosition) {
  Push({Event::Type::FingerUp, id, screenPosition, Key::Unknown});
}

void InputQueue::KeyDown(Key key) { Push({Event::Type::KeyDown, 0, Vector2(0.0f), key}); }

void InputQueue::KeyUp(Key key) { Push({Event::Type::KeyUp, 0, Vector2(0.0f), key}); }

void InputQueue::MouseMove(Vector2 delta) { Push({Event::Type::MouseMove, 0, delta, Key::Unknown}); }

void InputQueue::Clear() {
  QueueState& q = Queue();
  std::lock_guard lock(q.m_Mutex);
  q.m_Events.clear();
}

void InputQueue::Reserve(size_t count) {
  QueueState& q = Queue();
  std::lock_guard lock(q.m_Mutex);
  q.m_Events.reserve(count);
}

size_t InputQueue::Size() {
  QueueState& q = Queue();
  std::lock_guard lock(q.m_Mutex);
  return q.m_Events.size();
}

void InputQueue::TakeAll(std::vector<Event>& out) {
  out.clear();
  QueueState& q = Queue();
  std::lock_guard lock(q.m_Mutex);
  // Swapping keeps both buffers' capacity, so a steady stream of events allocates nothing.
  out.swap(q.m_Events);
}

}  // namespace Orvane::Engine
