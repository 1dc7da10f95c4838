#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvane::Engine {

// Heap allocations (operator new) of this process, as counted by the counting operator new in
// engine/core/AllocationHook.cpp. Only programs that link that hook count (the game and the
// benchmarks link orvane_allocation_hook); elsewhere every figure stays 0.
//
// Allocations are split three ways: the main thread's own (the engine's and the game's), those
// made inside a DriverScope (calls into the GL driver and the window system, which the engine
// does not control), and those of other threads (the driver's workers).
class AllocationCounter {
 public:
  struct Counts {
    uint64_t m_Own = 0;
    uint64_t m_Driver = 0;
    uint64_t m_OtherThreads = 0;
    uint64_t Total() const { return m_Own + m_Driver + m_OtherThreads; }
    Counts operator-(const Counts& earlier) const {
      return {m_Own - earlier.m_Own, m_Driver - earlier.m_Driver, m_OtherThreads - earlier.m_OtherThreads};
    }
  };

  // Whether the counting hook is linked into this program.
  static bool IsCounting();
  // Everything counted so far.
  static Counts Now();
  // All allocations so far, whoever made them.
  static uint64_t Total() { return Now().Total(); }

  // While one lives on a thread, that thread's allocations count as the driver's. Nests.
  class DriverScope {
   public:
    DriverScope();
    ~DriverScope();
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
  };

  // Called by the hook for every allocation (of `bytes`); passes the main thread's own to an
  // armed AllocationTrace.
  static void Record(size_t bytes);
};

}  // namespace Orvane::Engine
