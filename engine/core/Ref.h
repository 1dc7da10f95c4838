#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace Orvane::Engine {

// Weak reference to a scene object or component: reads as empty once its target is destroyed.
// Cheap to copy and to test; store these across frames, never raw pointers.
//
// A reference resolves only while the runtime its target lives in is current on the calling
// thread (Runtime::Current()); under any other runtime, or none, it reads as empty, so a
// reference kept in a process-wide place never hands one runtime another's object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      const Object* object = target;
      m_Table = object->TableId();
      m_Index = object->SlotIndex();
      m_Generation = object->Generation();
    }
  }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(m_Table, m_Index, m_Generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  void Reset() { m_Table = 0, m_Index = 0, m_Generation = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t m_Table = 0;
  uint32_t m_Index = 0;
  uint32_t m_Generation = 0;
};

// Down-cast of a reference whose dynamic type may be T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Orvane::Engine
