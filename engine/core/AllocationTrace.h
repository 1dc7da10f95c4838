#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace Orvane::Engine {

// A debugging aid for finding who allocates where nothing should: while armed, every heap
// allocation the main thread makes outside a DriverScope keeps the return addresses of its call
// stack (identical stacks are counted together); Print writes them, named by function, file and
// line. Only programs that link the counting operator new (orvane_allocation_hook) see anything.
//
// Disarmed, which is the normal case, it costs the allocation hook one relaxed load. Armed, each
// allocation walks its stack (a few microseconds): meant for a debugging run, not for play.
class AllocationTrace {
 public:
  // Call stacks kept per armed stretch, and return addresses kept per stack.
  static constexpr size_t MAX_STACKS = 256;
  static constexpr size_t MAX_DEPTH = 32;

  // Whether the environment asks for traces (ORVANE_TRACE_STEADY_ALLOCATIONS set, not "0").
  // The first call also readies the stack walker, which allocates once.
  static bool Requested();
  // Forgets what was kept and records from now on.
  static void Arm();
  // Stops recording; what was kept stays until Print or Arm.
  static void Disarm();
  static bool IsArmed() { return s_Armed.load(std::memory_order_relaxed); }
  // Allocations seen while armed since the last Arm (those beyond MAX_STACKS distinct stacks too).
  static uint64_t Count();
  // Writes what was kept under a header naming `what` (e.g. "steady frame 1234"), most frequent
  // stack first, symbolized with addr2line when it is on the PATH (raw addresses otherwise);
  // then forgets it and disarms. Allocates: call it outside what is measured.
  static void Print(const char* what, std::FILE* out = stderr);

  // Called by the allocation counter for every allocation of the engine and the game.
  static void Record(size_t bytes);

 private:
  // Process-wide because the allocation hook is; set and read on the main thread.
  static inline std::atomic<bool> s_Armed{false};
};

}  // namespace Orvane::Engine
