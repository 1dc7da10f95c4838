#include "engine/input/Touch.h"

#include <algorithm>

namespace Orvane::Engine {

Finger* Touch::FindFinger(int index) {
  Finger* lifted = nullptr;
  for (Finger* f : s_Fingers) {
    if (f->m_Index != index) continue;
    if (f->m_Set) return f;
    lifted = f;
  }
  return lifted;
}

Vector2 Touch::ScreenDelta(const std::vector<Finger*>& fingers) {
  if (fingers.empty()) return Vector2(0.0f);
  Vector2 sum(0.0f);
  for (const Finger* f : fingers) sum += f->ScreenDelta();
  return sum / static_cast<float>(fingers.size());
}

void Touch::Reset() {
  // Ten fingers (what touch screens report) are made up front, so touching allocates nothing.
  constexpr size_t FINGERS = 10;
  while (s_Pool.size() < FINGERS) s_Pool.push_back(std::make_unique<Finger>());
  s_Fingers.clear();
  s_Fingers.reserve(s_Pool.size());
  s_Free.clear();
  s_Free.reserve(s_Pool.size());
  for (auto& f : s_Pool) s_Free.push_back(f.get());
}

Finger* Touch::NewFinger() {
  if (s_Free.empty()) {
    s_Pool.push_back(std::make_unique<Finger>());
    s_Free.push_back(s_Pool.back().get());
  }
  Finger* f = s_Free.back();
  s_Free.pop_back();
  // A recycled finger starts clean, whatever the last one left in it.
  *f = Finger{};
  s_Fingers.push_back(f);
  return f;
}

void Touch::ReleaseLifted() {
  for (Finger* f : s_Fingers)
    if (!f->m_Set) s_Free.push_back(f);
  std::erase_if(s_Fingers, [](const Finger* f) { return !f->m_Set; });
}

}  // namespace Orvane::Engine
