#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectTable.h"

namespace Orvane::Engine {

class Runtime;

// Base of everything a Ref<T> can point at (scene objects and components). A live object owns
// one slot of its runtime's ObjectTable and remembers that table, so it frees its slot there
// whichever runtime is current when it dies. An object made while no runtime is current (data
// assets, which outlive runtimes) is unlisted: it has no slot and no Ref<T> resolves to it.
class Object {
 public:
  // In the table of the runtime current on this thread (unlisted when there is none).
  Object();
  // In `table`; null for an unlisted object.
  explicit Object(ObjectTable* table);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return m_SlotIndex; }
  uint32_t Generation() const { return m_Generation; }
  // The table this object lives in, or null when unlisted.
  ObjectTable* Table() const { return m_Table; }
  uint32_t TableId() const { return m_Table ? m_Table->Id() : 0; }
  // The runtime whose table holds this object, or null.
  Runtime* GetRuntime() const { return m_Table ? m_Table->Owner() : nullptr; }

  // The object behind a slot of table `tableId`, looked up in the current runtime's table: null
  // when that generation has died or when the table is not the current one.
  static Object* Resolve(uint32_t tableId, uint32_t index, uint32_t generation) {
    const ObjectTable* table = ObjectTable::Current();
    if (!table || table->Id() != tableId) return nullptr;
    return table->Resolve(index, generation);
  }
  // Live objects of the current runtime.
  static size_t LiveCount() {
    const ObjectTable* table = ObjectTable::Current();
    return table ? table->LiveCount() : 0;
  }

 protected:
  // Leaves the table it is in for `table` (a component made under one runtime and attached
  // to an object of another): Refs taken before stop resolving.
  void MoveToTable(ObjectTable* table);

 private:
  friend class ObjectTable;
  ObjectTable* m_Table = nullptr;
  uint32_t m_SlotIndex = 0;
  uint32_t m_Generation = 0;
};

}  // namespace Orvane::Engine
