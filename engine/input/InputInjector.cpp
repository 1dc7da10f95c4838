#include "engine/input/InputInjector.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputQueue.h"

namespace Orvane::Engine {

namespace {
using Event = InputQueue::Event;

// One frame of a timeline: an event, or nothing (a finger held still).
struct Frame {
  bool hasEvent = false;
  Event event;
};

// One finger's or one key's scheduled input, one entry per frame. Timelines and their frames
// are kept once used, so scheduling the same kind of input again allocates nothing.
struct Timeline {
  bool isKey = false;
  int id = 0;
  std::vector<Frame> frames;
  size_t next = 0;
  bool Done() const { return next >= frames.size(); }
};
// One runtime's timelines.
struct Timelines {
  std::vector<Timeline> m_List;
};
std::vector<Timeline>& AllTimelines() { return Runtime::CurrentState<Timelines>().m_List; }

Timeline& TimelineFor(bool isKey, int id) {
  for (Timeline& t : AllTimelines())
    if (t.isKey == isKey && t.id == id) return t;
  AllTimelines().push_back({isKey, id, {}, 0});
  return AllTimelines().back();
}

void Add(Timeline& t, const Event& e) { t.frames.push_back({true, e}); }
void AddStill(Timeline& t) { t.frames.push_back({}); }

void Queue(const Event& e) {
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
    case Event::Type::MouseMove:
      InputQueue::MouseMove(e.m_Position);
      break;
  }
}

Event FingerEvent(Event::Type type, int finger, Vector2 position) { return {type, finger, position, Key::Unknown}; }
}  // namespace

void InputInjector::Drag(Vector2 from, Vector2 to, int frames, int finger) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(false, finger);
  Add(t, FingerEvent(Event::Type::FingerDown, finger, from));
  for (int i = 1; i < frames; ++i) {
    const float f = static_cast<float>(i) / frames;
    Add(t, FingerEvent(Event::Type::FingerMove, finger, from + (to - from) * f));
  }
  // The last step lifts exactly at `to`, so rounding never leaves the total short.
  Add(t, FingerEvent(Event::Type::FingerUp, finger, to));
}

void InputInjector::Tap(Vector2 position, int finger, int frames) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(false, finger);
  Add(t, FingerEvent(Event::Type::FingerDown, finger, position));
  for (int i = 1; i < frames; ++i) AddStill(t);
  Add(t, FingerEvent(Event::Type::FingerUp, finger, position));
}

void InputInjector::PressKey(Key key, int frames) {
  frames = std::max(frames, 1);
  Timeline& t = TimelineFor(true, static_cast<int>(key));
  Add(t, Event{Event::Type::KeyDown, 0, Vector2(0.0f), key});
  for (int i = 1; i < frames; ++i) AddStill(t);
  Add(t, Event{Event::Type::KeyUp, 0, Vector2(0.0f), key});
}

void InputInjector::Reserve(int finger, int frames) {
  AllTimelines().reserve(std::max<size_t>(AllTimelines().capacity(), 4));
  TimelineFor(false, finger).frames.reserve(static_cast<size_t>(std::max(frames, 1)));
}

bool InputInjector::IsIdle() {
  return std::all_of(AllTimelines().begin(), AllTimelines().end(), [](const Timeline& t) { return t.Done(); });
}

void InputInjector::Clear() { AllTimelines().clear(); }

void InputInjector::Step() {
  for (Timeline& t : AllTimelines()) {
    if (t.Done()) continue;
    const Frame frame = t.frames[t.next++];
    // Played out: emptied for the next schedule, its room kept.
    if (t.Done()) t.frames.clear(), t.next = 0;
    if (frame.hasEvent) Queue(frame.event);
  }
}

}  // namespace Orvane::Engine
