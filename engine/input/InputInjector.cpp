#include "engine/input/InputInjector.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputQueue.h"

namespace Orvane::Engine {

namespace {
using Event = InputQueue::Event;

// One finger's or one key's scheduled input, one entry per frame.
struct Timeline {
  bool isKey = false;
  int id = 0;
  std::deque<std::vector<Event>> frames;
};
// One runtime's timelines.
struct Timelines {
  std::vector<Timeline> m_List;
};
std::vector<Timeline>& AllTimelines() { return Runtime::CurrentState<Timelines>().m_List; }

Timeline& TimelineFor(bool isKey, int id) {
  std::vector<Timeline>& timelines = AllTimelines();
  for (Timeline& t : timelines)
    if (t.isKey == isKey && t.id == id) return t;
  timelines.push_back({isKey, id, {}});
  return timelines.back();
}

Event FingerEvent(Event::Type type, int finger, Vector2 position) { return {type, finger, position, Key::Unknown}; }
}  // namespace

void InputInjector::Drag(Vector2 from, Vector2 to, int frames, int finger) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(false, finger);
  t.frames.push_back({FingerEvent(Event::Type::FingerDown, finger, from)});
  for (int i = 1; i < frames; ++i) {
    const float f = static_cast<float>(i) / frames;
    t.frames.push_back({FingerEvent(Event::Type::FingerMove, finger, from + (to - from) * f)});
  }
  // The last step lifts exactly at `to`, so rounding never leaves the total short.
  t.frames.push_back({FingerEvent(Event::Type::FingerUp, finger, to)});
}

void InputInjector::Tap(Vector2 position, int finger, int frames) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(false, finger);
  t.frames.push_back({FingerEvent(Event::Type::FingerDown, finger, position)});
  for (int i = 1; i < frames; ++i) t.frames.emplace_back();
  t.frames.push_back({FingerEvent(Event::Type::FingerUp, finger, position)});
}

void InputInjector::PressKey(Key key, int frames) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(true, static_cast<int>(key));
  t.frames.push_back({Event{Event::Type::KeyDown, 0, Vector2(0.0f), key}});
  for (int i = 1; i < frames; ++i) t.frames.emplace_back();
  t.frames.push_back({Event{Event::Type::KeyUp, 0, Vector2(0.0f), key}});
}

bool InputInjector::IsIdle() { return AllTimelines().empty(); }

void InputInjector::Clear() { AllTimelines().clear(); }

void InputInjector::Step() {
  std::vector<Timeline>& timelines = AllTimelines();
  for (Timeline& t : timelines) {
    if (t.frames.empty()) continue;
    for (const Event& e : t.frames.front()) {
      switch (e.m_Type) {
        case Event::Type::FingerDown:
          InputQueue::FingerDown(e.m_Id, e.m_Position);
          break;
        case Event::Type::FingerMove:
          InputQueue::FingerMove(e.m_Id, e.m_Position);
          break;
        case Event::Type::FingerUp:
          InputQueue::FingerUp(e.m_Id, e.m_Position);
          break;
        case Event::Type::KeyDown:
          InputQueue::KeyDown(e.m_Key);
          break;
        case Event::Type::KeyUp:
          InputQueue::KeyUp(e.m_Key);
          break;
      }
    }
    t.frames.pop_front();
  }
  std::erase_if(timelines, [](const Timeline& t) { return t.frames.empty(); });
}

}  // namespace Orvane::Engine
