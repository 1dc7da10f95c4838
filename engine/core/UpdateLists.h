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
  // join it later (a pool's copies on their first hand-out) do not grow it.
  void Reserve(List list, size_t extra);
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
};

}  // namespace Orvane::Engine
