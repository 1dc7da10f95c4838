#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orvane::Engine {

// A typed engine-internal notification (application quit, low memory, camera rendering).
// Listeners added or removed while it is being raised take effect from the next raise.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    const int id = m_NextId++;
    m_Listeners.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(int id) {
    std::erase_if(m_Listeners, [id](const Entry& e) { return e.id == id; });
  }
  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = m_Listeners;
    for (const Entry& e : snapshot) e.listener(args...);
  }
  bool Empty() const { return m_Listeners.empty(); }
  void Clear() { m_Listeners.clear(); }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> m_Listeners;
  int m_NextId = 1;
};

}  // namespace Orvane::Engine
