/*
 * Sorts each recorded allocation into one of three process-wide tallies, which Now copies out. The
 * DriverScope depth is looked at before the thread's identity, so a worker thread inside a scope
 * counts as the driver's too.
 */
#include "engine/core/AllocationCounter.h"

#include "engine/core/AllocationTrace.h"

#include <atomic>
#include <thread>

namespace Orvane::Engine {

namespace {
std::atomic<uint64_t> g_Own{0};
std::atomic<uint64_t> g_Driver{0};
std::atomic<uint64_t> g_OtherThreads{0};
std::atomic<bool> g_Counting{false};
thread_local int t_DriverDepth = 0;

// The first allocation of a process happens on its main thread, before main() runs.
bool OnMainThread() {
  // Set once, by the first call, whose thread is then taken as the main one.
  static const std::thread::id main = std::this_thread::get_id();
  return std::this_thread::get_id() == main;
}
}  // namespace

bool AllocationCounter::IsCounting() { return g_Counting.load(std::memory_order_relaxed); }

AllocationCounter::Counts AllocationCounter::Now() {
  // Three separate relaxed loads: allocations other threads make meanwhile may show in one figure
  // and not in another.
  return {g_Own.load(std::memory_order_relaxed), g_Driver.load(std::memory_order_relaxed),
          g_OtherThreads.load(std::memory_order_relaxed)};
}

AllocationCounter::DriverScope::DriverScope() { ++t_DriverDepth; }
AllocationCounter::DriverScope::~DriverScope() { --t_DriverDepth; }

void AllocationCounter::Record(size_t bytes) {
  g_Counting.store(true, std::memory_order_relaxed);
  if (t_DriverDepth > 0)
    g_Driver.fetch_add(1, std::memory_order_relaxed);
  else if (!OnMainThread())
    g_OtherThreads.fetch_add(1, std::memory_order_relaxed);
  else {
    g_Own.fetch_add(1, std::memory_order_relaxed);
    if (AllocationTrace::IsArmed()) [[unlikely]]
      AllocationTrace::Record(bytes);
  }
}

}  // namespace Orvane::Engine
