#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace Orvane::Engine {

// Scripted input for tests and the autoplay bot, fed through InputQueue like a device. Each
// finger id and each key has its own timeline: actions on one run one after the other, actions
// on different ones at the same time (two-finger gestures, holding a key while dragging).
// InputSystem::BeginFrame queues one step of every timeline per frame. Each runtime has its own
// timelines; these calls reach the current runtime's.
class InputInjector {
 public:
  // Down at `from` in the first frame, then `frames` (at least 1) frames of even movement,
  // lifting at `to` in the last: the finger's deltas add up to exactly to - from.
  static void Drag(Vector2 from, Vector2 to, int frames, int finger = 0);
  // Down, held still for `frames` (at least 1) frames, then up where it went down.
  static void Tap(Vector2 position, int finger = 0, int frames = 1);
  // Down in the first frame, up `frames` (at least 1) frames later.
  static void PressKey(Key key, int frames = 1);
  // Room for `frames` frames of input on a finger, so scheduling that much on it later (the
  // bot's drags during play) allocates nothing.
  static void Reserve(int finger, int frames);
  // Nothing scheduled is left to queue.
  static bool IsIdle();
  // Drops everything scheduled (a finger left down stays down; lift it with InputQueue).
  static void Clear();
  // Queues this frame's step of every timeline.
  static void Step();
};

}  // namespace Orvane::Engine
