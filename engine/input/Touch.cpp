/*
 * Lends out pooled Finger objects by pointer: NewFinger moves one from m_Free to m_Fingers, and
 * ReleaseLifted moves it back at the start of the frame after it lifted, so its last position
 * stays readable until then.
 */
#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

Touch::State& Touch::Current() { return Runtime::CurrentState<State>(); }

Finger* Touch::FindFinger(int index) {
  Finger* lifted = nullptr;
  for (Finger* f : Current().m_Fingers) {
    if (f->m_Index != index) continue;
    if (f->m_Set) return f;
    // One id can be listed twice in a frame, lifted and then down again, so the search goes on for
    // a touching finger.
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
  State& s = Current();
  // Ten fingers (what touch screens report) are made up front, so touching allocates nothing.
  constexpr size_t FINGERS = 10;
  while (s.m_Pool.size() < FINGERS) s.m_Pool.push_back(std::make_unique<Finger>());
  s.m_Fingers.clear();
  s.m_Fingers.reserve(s.m_Pool.size());
  s.m_Free.clear();
  s.m_Free.reserve(s.m_Pool.size());
  for (auto& f : s.m_Pool) s.m_Free.push_back(f.get());
}

Finger* Touch::NewFinger() {
  State& s = Current();
  if (s.m_Free.empty()) {
    s.m_Pool.push_back(std::make_unique<Finger>());
    s.m_Free.push_back(s.m_Pool.back().get());
  }
  Finger* f = s.m_Free.back();
  s.m_Free.pop_back();
  // A recycled finger starts clean, whatever the last one left in it.
  *f = Finger{};
  s.m_Fingers.push_back(f);
  return f;
}

void Touch::ReleaseLifted() {
  State& s = Current();
  // Lifted fingers go to m_Free before the erase, because erase_if drops the pointers this loop
  // needs to find them.
  for (Finger* f : s.m_Fingers)
    if (!f->m_Set) s.m_Free.push_back(f);
  std::erase_if(s.m_Fingers, [](const Finger* f) { return !f->m_Set; });
}

}  // namespace Orvane::Engine
