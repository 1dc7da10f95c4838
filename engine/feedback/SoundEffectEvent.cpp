#include "engine/feedback/SoundEffectEvent.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
// The listeners of one runtime (its audio, say). Raising walks the entries present when it began; a removal
// during a raise leaves a hole that is closed once no raise is running, so a raise never
// copies the list.
struct ListenerList {
  std::vector<SoundEffectListener*> entries;
  int raising = 0;
  bool holes = false;

  template <class F>
  void Raise(F&& call) {
    ++raising;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i)
      if (SoundEffectListener* listener = entries[i]) call(*listener);
    if (--raising == 0 && holes) {
      std::erase(entries, nullptr);
      holes = false;
    }
  }
};

ListenerList& Listeners() { return Runtime::CurrentState<ListenerList>(); }
}  // namespace

SoundEffectHandle SoundEffectEvent::Trigger(const SoundEffectEvent& event) {
  SoundEffectHandle first;
  Listeners().Raise([&](SoundEffectListener& listener) {
    const SoundEffectHandle handle = listener.OnSoundEffect(event);
    if (!first.IsValid()) first = handle;
  });
  return first;
}

void SoundEffectEvent::Stop(SoundEffectHandle handle) {
  if (!handle.IsValid()) return;
  Listeners().Raise([&](SoundEffectListener& listener) { listener.OnStopSoundEffect(handle); });
}

void SoundEffectEvent::AddListener(SoundEffectListener* listener) {
  ListenerList& list = Listeners();
  if (!listener || std::find(list.entries.begin(), list.entries.end(), listener) != list.entries.end()) return;
  list.entries.push_back(listener);
}

void SoundEffectEvent::RemoveListener(SoundEffectListener* listener) {
  ListenerList& list = Listeners();
  auto it = std::find(list.entries.begin(), list.entries.end(), listener);
  if (it == list.entries.end()) return;
  if (list.raising > 0) {
    *it = nullptr;
    list.holes = true;
  } else {
    list.entries.erase(it);
  }
}

size_t SoundEffectEvent::ListenerCount() {
  const ListenerList& list = Listeners();
  return static_cast<size_t>(std::count_if(list.entries.begin(), list.entries.end(), [](auto* l) { return l; }));
}

}  // namespace Orvane::Engine
