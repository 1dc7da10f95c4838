/*
 * Keeps track of which components take part in each per-frame hook. A component goes from unlisted
 * to pending to listed: adding only queues it, and the flush gives it a slot in each list its hook
 * mask selects. Each component stores its own slots, so removal finds its entries without a search
 * and blanks them. Slot values and list positions must therefore be changed together.
 */
#include "engine/core/UpdateLists.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

// Indexed by the List enum, so the order must match it.
static constexpr uint8_t LIST_BITS[UpdateLists::COUNT] = {HOOK_FIXED_STEP, HOOK_FRAME, HOOK_AFTER_FRAME};

void UpdateLists::Add(Component& component) {
  if (component.m_HookMask == 0) return;
  for (int list = 0; list < COUNT; ++list)
    if (component.m_ListSlot[list] >= 0 || component.m_ListSlot[list] == -2) return;  // listed or pending
  // Slot 0 carries the marker even for components without a fixed-step hook.
  component.m_ListSlot[0] = -2;  // pending marker; real slots are set at the flush
  m_Pending.push_back(&component);
}

void UpdateLists::Remove(Component& component) {
  if (component.m_ListSlot[0] == -2) {
    // Blanked rather than erased; the flush skips null entries.
    for (auto& pending : m_Pending)
      if (pending == &component) pending = nullptr;
    component.m_ListSlot[0] = -1;
    return;
  }
  for (int list = 0; list < COUNT; ++list) {
    const int32_t slot = component.m_ListSlot[list];
    if (slot < 0) continue;
    // The other entries keep their positions, so their stored slots stay valid and a walk in
    // progress just skips the null.
    m_Items[list][static_cast<size_t>(slot)] = nullptr;
    m_HasHoles[list] = true;
    component.m_ListSlot[list] = -1;
  }
}

void UpdateLists::Flush() {
  for (int list = 0; list < COUNT; ++list) {
    if (!m_HasHoles[list]) continue;
    std::vector<Component*>& items = m_Items[list];
    // Slides survivors down in order and renumbers them: [A, null, B] becomes [A, B], and B's slot
    // goes from 2 to 1. Done before the additions, so those get their final slots.
    size_t write = 0;
    for (size_t read = 0; read < items.size(); ++read) {
      Component* c = items[read];
      if (!c) continue;
      c->m_ListSlot[list] = static_cast<int32_t>(write);
      items[write++] = c;
    }
    items.resize(write);
    m_HasHoles[list] = false;
  }
  for (Component* c : m_Pending) {
    if (!c) continue;
    // Clears the pending marker first; a component that does not join list 0 would otherwise still
    // look pending.
    c->m_ListSlot[0] = -1;
    for (int list = 0; list < COUNT; ++list) {
      if (!(c->m_HookMask & LIST_BITS[list])) continue;
      c->m_ListSlot[list] = static_cast<int32_t>(m_Items[list].size());
      m_Items[list].push_back(c);
    }
  }
  m_Pending.clear();
}

void UpdateLists::Clear() {
  for (auto& items : m_Items) {
    for (Component* c : items)
      if (c) c->m_ListSlot[0] = c->m_ListSlot[1] = c->m_ListSlot[2] = -1;
    items.clear();
  }
  for (Component* c : m_Pending)
    if (c) c->m_ListSlot[0] = -1;
  m_Pending.clear();
}

}  // namespace Orvane::Engine

namespace Orvane::Engine {

void UpdateLists::Reserve(List list, size_t extra) {
  std::vector<Component*>& items = m_Items[list];
  // Requests add up: with 10 items held, asking for 5 and then 3 leaves room for at least 18.
  m_Reserved[list] += extra;
  if (items.capacity() < items.size() + m_Reserved[list]) items.reserve(items.size() + m_Reserved[list]);
  // They may all start in one frame and wait for the flush together.
  m_ReservedPending += extra;
  if (m_Pending.capacity() < m_Pending.size() + m_ReservedPending)
    m_Pending.reserve(m_Pending.size() + m_ReservedPending);
}

void UpdateLists::ForgetReservations() {
  for (size_t& reserved : m_Reserved) reserved = 0;
  m_ReservedPending = 0;
}

// Adds to the caller's counts without zeroing them, which lets the recursion sum a whole subtree;
// the caller sets the starting values.
void UpdateLists::CountHooks(const SceneObject& object, size_t (&counts)[COUNT]) {
  for (const auto& c : object.Components())
    for (int list = 0; list < COUNT; ++list)
      if (c->HookMask() & LIST_BITS[list]) ++counts[list];
  for (const auto& child : object.Children()) CountHooks(*child, counts);
}

}  // namespace Orvane::Engine
