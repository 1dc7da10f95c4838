#include "engine/core/Object.h"

namespace Orvane::Engine {

std::vector<Object::Slot> Object::s_Slots;
std::vector<uint32_t> Object::s_FreeSlots;
size_t Object::s_Live = 0;

Object::Object() {
  if (!s_FreeSlots.empty()) {
    m_SlotIndex = s_FreeSlots.back();
    s_FreeSlots.pop_back();
  } else {
    m_SlotIndex = static_cast<uint32_t>(s_Slots.size());
    s_Slots.emplace_back();
  }
  Slot& slot = s_Slots[m_SlotIndex];
  slot.object = this;
  m_Generation = slot.generation;
  ++s_Live;
}

Object::~Object() {
  Slot& slot = s_Slots[m_SlotIndex];
  slot.object = nullptr;
  // Generation 0 is never handed out, so a default Ref<T> never resolves.
  if (++slot.generation == 0) slot.generation = 1;
  s_FreeSlots.push_back(m_SlotIndex);
  --s_Live;
}

}  // namespace Orvane::Engine
