// The counting operator new behind AllocationCounter. Linked into the programs that report
// allocations (the game, the benchmarks) through orvane_allocation_hook, never into the engine's
// libraries: a replacement operator new belongs to one executable.
#include <cstdlib>
#include <new>

#include "engine/core/AllocationCounter.h"

namespace {
void* Allocate(std::size_t size) {
  // Counted before malloc runs, so an attempt that then fails counts too.
  Orvane::Engine::AllocationCounter::Record(size);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Orvane::Engine::AllocationCounter::Record(size);
  const std::size_t alignment = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc wants; the mask works
  // because alignments are powers of two. For 100 bytes at 64, 163 with its low six bits cleared
  // gives 128.
  if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) & ~(alignment - 1))) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The exception must end here: leaving a noexcept function it would call std::terminate, and
  // callers of this form expect null.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free takes blocks from both malloc and aligned_alloc, so each form of delete can ignore the size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
