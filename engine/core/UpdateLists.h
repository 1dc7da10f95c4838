#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane::Engine {

class Component;
class SceneObject;

// The per-frame hook lists: one contiguous array per hook, holding only the components that
// override it. Removal leaves a hole that is compacted at the next flush; additions wait for
// the flush too, so no list changes shape while it is walked.
class UpdateLists {
 public:
  enum List : int { FIXED_STEP = 0, FRAME = 1, AFTER_FRAME = 2, COUNT = 3 };

  void Add(Component& component);
  void Remove(Component& component);
  // Applies pending additions and compacts holes.
  void Flush();
  void Clear();
  // Makes room for `extra` more components on `list` than it holds now, so components that
  // join it later (a pool's copies on their first hand-out) do not grow it. The rooms asked for
  // in one frame add up (a level's pools all fill while it is built), on top of what the list
  // holds; ForgetReservations starts the count again.
  void Reserve(List list, size_t extra);
  // Called at the end of each frame: later reservations count from what the lists hold then.
  void ForgetReservations();
  // Adds to `counts` the lists each component of `object` and below would join.
  static void CountHooks(const SceneObject& object, size_t (&counts)[COUNT]);

  template <class F>
  void ForEach(List list, F&& call) {
    std::vector<Component*>& items = m_Items[list];
    const size_t count = items.size();  // components added meanwhile wait for the flush
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items[i]) call(*c);
  }
  size_t Size(List list) const { return m_Items[list].size(); }

 private:
  std::vector<Component*> m_Items[COUNT];
  std::vector<Component*> m_Pending;
  bool m_HasHoles[COUNT] = {false, false, false};
  // Rooms asked for this frame, per list and for the additions waiting for the flush.
  size_t m_Reserved[COUNT] = {0, 0, 0};
  size_t m_ReservedPending = 0;
};

}  // namespace Orvane::Engine
