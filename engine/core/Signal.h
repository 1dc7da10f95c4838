#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orvane::Engine {

// A typed engine-internal notification (application quit, low memory, camera rendering).
// Raising calls the listeners in the order they were added and allocates nothing. A listener
// added while the signal is being raised is first called by the next raise; one removed while
// it is being raised is not called again, not even later in the same raise (its owner may be
// gone). Raises may nest.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    const int id = m_NextId++;
    // During a raise the list must not move: the listener running lives in it.
    (m_Raising > 0 ? m_Added : m_Listeners).push_back({id, std::move(listener)});
    return id;
  }
  void Remove(int id) {
    if (id <= 0) return;
    if (std::erase_if(m_Added, [id](const Entry& e) { return e.id == id; }) > 0) return;
    for (Entry& e : m_Listeners)
      if (e.id == id) {
        if (m_Raising > 0) {
          // Emptied, not erased: the listener may be the one running. Compacted after the raise.
          e.id = 0;
          m_HasRemoved = true;
        } else {
          m_Listeners.erase(m_Listeners.begin() + (&e - m_Listeners.data()));
        }
        return;
      }
  }
  void Raise(Args... args) const {
    const RaiseScope scope(*this);
    // By index: listeners added meanwhile wait in m_Added, so the list holds still.
    for (size_t i = 0; i < m_Listeners.size(); ++i)
      if (m_Listeners[i].id != 0) m_Listeners[i].listener(args...);
  }
  bool Empty() const {
    if (!m_Added.empty()) return false;
    for (const Entry& e : m_Listeners)
      if (e.id != 0) return false;
    return true;
  }
  void Clear() {
    m_Added.clear();
    if (m_Raising == 0) {
      m_Listeners.clear();
      return;
    }
    for (Entry& e : m_Listeners) e.id = 0;
    m_HasRemoved = true;
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  struct RaiseScope {
    explicit RaiseScope(const Signal& signal) : signal(signal) { ++signal.m_Raising; }
    ~RaiseScope() {
      if (--signal.m_Raising == 0) signal.Settle();
    }
    const Signal& signal;
  };
  // After the outermost raise: drop the removed listeners, take in the added ones.
  void Settle() const {
    if (m_HasRemoved) {
      std::erase_if(m_Listeners, [](const Entry& e) { return e.id == 0; });
      m_HasRemoved = false;
    }
    if (!m_Added.empty()) {
      for (Entry& e : m_Added) m_Listeners.push_back(std::move(e));
      m_Added.clear();
    }
  }

  // Mutable: raising is const to its callers, but settles the list once no raise is running.
  mutable std::vector<Entry> m_Listeners;
  mutable std::vector<Entry> m_Added;
  mutable int m_Raising = 0;
  mutable bool m_HasRemoved = false;
  int m_NextId = 1;
};

}  // namespace Orvane::Engine
