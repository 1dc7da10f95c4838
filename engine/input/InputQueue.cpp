#include "engine/input/InputQueue.h"

#include <mutex>

namespace Orvane::Engine {

namespace {
// Back ends may collect events on a thread of their own (SDL event watches on some platforms).
std::mutex g_Mutex;
std::vector<InputQueue::Event> g_Events;
}  // namespace

void InputQueue::Push(const Event& event) {
  std::lock_guard lock(g_Mutex);
  g_Events.push_back(event);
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

void InputQueue::Clear() {
  std::lock_guard lock(g_Mutex);
  g_Events.clear();
}

void InputQueue::Reserve(size_t count) {
  std::lock_guard lock(g_Mutex);
  g_Events.reserve(count);
}

size_t InputQueue::Size() {
  std::lock_guard lock(g_Mutex);
  return g_Events.size();
}

void InputQueue::TakeAll(std::vector<Event>& out) {
  out.clear();
  std::lock_guard lock(g_Mutex);
  // Swapping keeps both buffers' capacity, so a steady stream of events allocates nothing.
  out.swap(g_Events);
}

}  // namespace Orvane::Engine
