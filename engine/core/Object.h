#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Engine {

// Base of everything a Ref<T> can point at (scene objects and components). Each live object
// owns one slot of a process-wide table; the slot's generation changes when the object dies,
// which is how a stale Ref<T> knows its target is gone.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return m_SlotIndex; }
  uint32_t Generation() const { return m_Generation; }

  // The object behind a slot, or nullptr when that generation has died.
  static Object* Resolve(uint32_t index, uint32_t generation) {
    if (index >= s_Slots.size()) return nullptr;
    const Slot& slot = s_Slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  static size_t LiveCount() { return s_Live; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot> s_Slots;
  static std::vector<uint32_t> s_FreeSlots;
  static size_t s_Live;
  uint32_t m_SlotIndex = 0;
  uint32_t m_Generation = 0;
};

}  // namespace Orvane::Engine
