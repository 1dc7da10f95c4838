#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvane::Core {

// A listener bound to one target object and one of its methods. Two callbacks are equal when
// they name the same target and the same method, so a callback built afresh from the same
// object and method removes the one added earlier.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  // Keeps no callable object: the call goes through a function made for T and the stored method,
  // so binding a method allocates nothing.
  template <class T>
  static Callback Bind(T* target, void (T::*method)(Args...)) {
    Callback c;
    c.m_Target = target;
    static_assert(sizeof(method) <= sizeof(c.m_Method), "member pointer too large");
    std::memcpy(c.m_Method, &method, sizeof(method));
    c.m_Thunk = &CallMethod<T>;
    return c;
  }
  // A lambda standing for a method: `key` tells apart several handlers of one target.
  static Callback Make(const void* target, uintptr_t key, std::function<void(Args...)> call) {
    Callback c;
    c.m_Target = target;
    std::memcpy(c.m_Method, &key, sizeof(key));
    c.m_Call = std::move(call);
    return c;
  }

  void operator()(Args... args) const {
    if (m_Thunk)
      m_Thunk(*this, std::forward<Args>(args)...);
    else
      m_Call(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return m_Thunk || static_cast<bool>(m_Call); }
  const void* Target() const { return m_Target; }
  friend bool operator==(const Callback& a, const Callback& b) {
    return a.m_Target == b.m_Target && std::memcmp(a.m_Method, b.m_Method, sizeof(a.m_Method)) == 0;
  }

 private:
  template <class T>
  static void CallMethod(const Callback& self, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, self.m_Method, sizeof(method));
    T* target = static_cast<T*>(const_cast<void*>(self.m_Target));
    (target->*method)(std::forward<Args>(args)...);
  }

  const void* m_Target = nullptr;
  alignas(8) unsigned char m_Method[16] = {};
  void (*m_Thunk)(const Callback&, Args...) = nullptr;
  std::function<void(Args...)> m_Call;
};

// An ordered listener list with value semantics: a call in progress keeps running the list it
// started with (listeners added meanwhile wait for the next call; listeners removed meanwhile
// still run this time). The same listener may be in the list more than once and is then called
// once per occurrence.
//
// A change made while no call runs (and nobody holds a snapshot) edits the list in place, so
// listeners that come and go in play (a weapon switched on and off) allocate nothing once the
// list has held as many; a change during a call builds a new list and leaves the call its own.
template <class... Args>
class CallbackList {
 public:
  using Item = Callback<Args...>;
  using Snapshot = std::shared_ptr<const std::vector<Item>>;

  void Add(Item item) { Editable().push_back(std::move(item)); }
  // Removes the last occurrence of an equal listener; nothing when there is none.
  void Remove(const Item& item) {
    if (!m_Items) return;
    for (size_t i = m_Items->size(); i-- > 0;) {
      if (!((*m_Items)[i] == item)) continue;
      std::vector<Item>& items = Editable();
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  // Calls every listener in order with the same arguments. An error thrown by a listener ends
  // the call there and passes to the caller.
  void Invoke(Args... args) const {
    Snapshot snapshot = m_Items;  // keeps this call's list alive whatever the listeners change
    if (!snapshot) return;
    for (const Item& item : *snapshot) item(args...);
  }
  size_t Count() const { return m_Items ? m_Items->size() : 0; }
  bool Empty() const { return Count() == 0; }
  // The list as it is now; holding it makes the next change copy the list.
  Snapshot Items() const { return m_Items; }

 private:
  // The list to change: this one when nobody else holds it, else a copy that replaces it.
  std::vector<Item>& Editable() {
    if (!m_Items)
      m_Items = std::make_shared<std::vector<Item>>();
    else if (m_Items.use_count() > 1)
      m_Items = std::make_shared<std::vector<Item>>(*m_Items);
    return *m_Items;
  }

  std::shared_ptr<std::vector<Item>> m_Items;
};

}  // namespace Orvane::Core
