#include "engine/core/ObjectTable.h"

#include <atomic>

#include "engine/core/Object.h"

namespace Orvane::Engine {

namespace {
// Ids are handed out once per process, so a Ref<T> kept from a runtime that has gone can never
// match a later runtime's table.
std::atomic<uint32_t> g_NextTableId{1};
}  // namespace

ObjectTable::ObjectTable(Runtime* owner)
    : m_Id(g_NextTableId.fetch_add(1, std::memory_order_relaxed)), m_Owner(owner) {}

ObjectTable::~ObjectTable() {
  // Objects that outlive their runtime (kept by hand past it) must not free into a dead table.
  for (Slot& slot : m_Slots)
    if (slot.object) {
      slot.object->m_Table = nullptr;
      slot.object->m_SlotIndex = slot.object->m_Generation = 0;
    }
}

void ObjectTable::Add(Object& object) {
  uint32_t index;
  if (!m_FreeSlots.empty()) {
    index = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(m_Slots.size());
    m_Slots.emplace_back();
    // Every slot may come free at once: with room for all of them, destroying an object in play
    // allocates nothing.
    if (m_FreeSlots.capacity() < m_Slots.capacity()) m_FreeSlots.reserve(m_Slots.capacity());
  }
  Slot& slot = m_Slots[index];
  slot.object = &object;
  object.m_Table = this;
  object.m_SlotIndex = index;
  object.m_Generation = slot.generation;
  ++m_Live;
}

void ObjectTable::Remove(Object& object) {
  Slot& slot = m_Slots[object.m_SlotIndex];
  slot.object = nullptr;
  // Generation 0 is never handed out, so a default Ref<T> never resolves.
  if (++slot.generation == 0) slot.generation = 1;
  m_FreeSlots.push_back(object.m_SlotIndex);
  object.m_Table = nullptr;
  --m_Live;
}

}  // namespace Orvane::Engine
