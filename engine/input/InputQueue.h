#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace Orvane::Engine {

// The one way input gets in: device back ends and injection (tests, the autoplay bot) add
// events here, and InputSystem applies them, in order, at the start of the next frame.
// Positions are screen positions (see Screen). Each runtime has its own queue; these calls
// reach the current runtime's. Safe to call from any thread that has that runtime current
// (a Runtime::Scope on a back end's own thread touches nothing but the queue).
class InputQueue {
 public:
  struct Event {
    enum class Type : uint8_t { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, MouseMove };
    Type m_Type = Type::FingerMove;
    int m_Id = 0;
    Vector2 m_Position{0.0f};
    Key m_Key = Key::Unknown;
  };

  // A finger `id` touched down. The mouse, for back ends that have one, is finger 0.
  static void FingerDown(int id, Vector2 screenPosition);
  static void FingerMove(int id, Vector2 screenPosition);
  static void FingerUp(int id, Vector2 screenPosition);
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  // The mouse moved by `delta` pixels (x right, y up) while locked (see Mouse): the turn of a
  // first-person view, not a finger.
  static void MouseMove(Vector2 delta);
  // Drops every event not applied yet.
  static void Clear();
  static size_t Size();
  // Room for `count` events, so a frame's worth of input queues without allocating.
  static void Reserve(size_t count);
  // Moves every queued event into `out` (cleared first), oldest first.
  static void TakeAll(std::vector<Event>& out);

 private:
  static void Push(const Event& event);
};

}  // namespace Orvane::Engine
