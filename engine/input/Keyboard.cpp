/*
 * Keeps three flags per key, held plus the went-down and went-up edges; BeginFrame clears only the
 * edges before the frame's events reach Press and Release, so an edge lasts one frame while held
 * persists.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

Keyboard::State& Keyboard::Current() { return Runtime::CurrentState<State>(); }

int Keyboard::IndexOf(Key key) {
  const int i = static_cast<int>(key);
  // -1 marks a key outside the arrays: queries answer false, Press and Release do nothing.
  return i >= 0 && i < KEY_COUNT ? i : -1;
}

bool Keyboard::GetKey(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && Current().m_Held[i];
}

bool Keyboard::GetKeyDown(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && Current().m_Down[i];
}

bool Keyboard::GetKeyUp(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && Current().m_Up[i];
}

void Keyboard::Reset() { Current() = State{}; }

void Keyboard::BeginFrame() {
  State& s = Current();
  s.m_Down.fill(false);
  s.m_Up.fill(false);
}

void Keyboard::Press(Key key) {
  const int i = IndexOf(key);
  State& s = Current();
  if (i < 0 || s.m_Held[i]) return;
  s.m_Held[i] = true;
  s.m_Down[i] = true;
}

void Keyboard::Release(Key key) {
  const int i = IndexOf(key);
  State& s = Current();
  if (i < 0 || !s.m_Held[i]) return;
  s.m_Held[i] = false;
  s.m_Up[i] = true;
}

}  // namespace Orvane::Engine
