#include "engine/input/Keyboard.h"

namespace Orvane::Engine {

int Keyboard::IndexOf(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < KEY_COUNT ? i : -1;
}

bool Keyboard::GetKey(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && s_Held[i];
}

bool Keyboard::GetKeyDown(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && s_Down[i];
}

bool Keyboard::GetKeyUp(Key key) {
  const int i = IndexOf(key);
  return i >= 0 && s_Up[i];
}

void Keyboard::Reset() {
  s_Held.fill(false);
  s_Down.fill(false);
  s_Up.fill(false);
}

void Keyboard::BeginFrame() {
  s_Down.fill(false);
  s_Up.fill(false);
}

void Keyboard::Press(Key key) {
  const int i = IndexOf(key);
  if (i < 0 || s_Held[i]) return;
  s_Held[i] = true;
  s_Down[i] = true;
}

void Keyboard::Release(Key key) {
  const int i = IndexOf(key);
  if (i < 0 || !s_Held[i]) return;
  s_Held[i] = false;
  s_Up[i] = true;
}

}  // namespace Orvane::Engine
