/*
 * Counts heap allocations by replacing the global operator new: each version shown adds one to an
 * atomic tally, then takes memory from malloc or aligned_alloc. The delete forms can all use free,
 * which accepts blocks from either source.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_Allocations{0};
}

namespace Orvane::Bench {
size_t AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }
}  // namespace Orvane::Bench

// Every allocation of the benchmark program goes through here, so a benchmark can tell how many
// heap allocations one frame made.
void* operator new(std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // aligned_alloc expects a multiple of the alignment, so 100 bytes aligned to 64 become 163 & ~63
  // = 128.
  if (void* p = std::aligned_alloc(static_cast<size_t>(align),
                                   (size + static_cast<size_t>(align) - 1) & ~(static_cast<size_t>(align) - 1)))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
