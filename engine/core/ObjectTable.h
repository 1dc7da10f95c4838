#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane::Engine {

class Object;
class Runtime;

// The slots of one runtime's objects. A slot's generation changes when its object dies, which
// is how a stale Ref<T> knows its target is gone; the table's id, never reused in the process,
// is how a Ref<T> knows its target lives in another runtime.
class ObjectTable {
 public:
  explicit ObjectTable(Runtime* owner = nullptr);
  // Objects still listed become unlisted (their Refs stop resolving); none is freed here.
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // The table of the runtime current on this thread, or null.
  static ObjectTable* Current() { return s_Current; }

  // The object behind a slot of this table, or null when that generation has died.
  Object* Resolve(uint32_t index, uint32_t generation) const {
    if (index >= m_Slots.size()) return nullptr;
    const Slot& slot = m_Slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  // Never 0 (the id of "no table"), never the id of another table of this process.
  uint32_t Id() const { return m_Id; }
  Runtime* Owner() const { return m_Owner; }
  size_t LiveCount() const { return m_Live; }

 private:
  friend class Object;
  friend class Runtime;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  void Add(Object& object);
  void Remove(Object& object);

  // Switched by Runtime together with the current runtime; read by every Ref<T>::Get().
  static inline constinit thread_local ObjectTable* s_Current = nullptr;
  std::vector<Slot> m_Slots;
  std::vector<uint32_t> m_FreeSlots;
  size_t m_Live = 0;
  uint32_t m_Id;
  Runtime* m_Owner;
};

}  // namespace Orvane::Engine
