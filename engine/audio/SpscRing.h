#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvane::Engine {

// A fixed ring between exactly one producer thread and one consumer thread (the game thread
// posting to the audio callback, and back). Neither side locks, waits or allocates: a push
// onto a full ring and a pop from an empty one fail at once. Capacity is a power of two.
template <class T, size_t CAPACITY>
class SpscRing {
  static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

 public:
  // Producer side. False (and nothing stored) when the ring is full.
  bool Push(const T& value) {
    const uint64_t tail = m_Tail.load(std::memory_order_relaxed);
    if (tail - m_Head.load(std::memory_order_acquire) >= CAPACITY) return false;
    m_Items[tail & (CAPACITY - 1)] = value;
    m_Tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Producer side: whether a push would succeed now.
  bool HasRoom() const {
    return m_Tail.load(std::memory_order_relaxed) - m_Head.load(std::memory_order_acquire) < CAPACITY;
  }

  // Consumer side. False when the ring is empty.
  bool Pop(T& out) {
    const uint64_t head = m_Head.load(std::memory_order_relaxed);
    if (head == m_Tail.load(std::memory_order_acquire)) return false;
    out = m_Items[head & (CAPACITY - 1)];
    m_Head.store(head + 1, std::memory_order_release);
    return true;
  }

  // Items pushed and popped so far (either side may read them; the other side's count may lag).
  uint64_t Pushed() const { return m_Tail.load(std::memory_order_acquire); }
  uint64_t Popped() const { return m_Head.load(std::memory_order_acquire); }
  static constexpr size_t Capacity() { return CAPACITY; }

  // Forgets every item. Only while neither side is running (the device is closed).
  void Clear() { m_Head.store(m_Tail.load(std::memory_order_relaxed), std::memory_order_relaxed); }

 private:
  // Each index on its own cache line, so the two threads do not fight over one.
  alignas(64) std::atomic<uint64_t> m_Head{0};
  alignas(64) std::atomic<uint64_t> m_Tail{0};
  alignas(64) std::array<T, CAPACITY> m_Items{};
};

}  // namespace Orvane::Engine
