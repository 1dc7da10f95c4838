#include <new>

#include "engine/core/Routine.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ADDRESS_SANITIZER 1
#endif
#ifdef ORVANE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Orvane::Engine::detail {

namespace {
// Frames are kept in classes of 64 bytes up to 4 KiB; bigger ones come and go with the heap.
constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASSES = 64;
// New frames are cut from chunks this big, so the first routine of a new size allocates nothing
// either (a game keeps a few hundred routines alive at most).
constexpr std::size_t CHUNK = 256 * 1024;

// A kept frame holds the link to the next one of its class.
struct FreeFrame {
  FreeFrame* next;
};
// Routines run on the main thread only, like the rest of the object model. Chunks are never
// given back: the pool holds the most frames that were ever alive at once.
FreeFrame* g_Free[CLASSES] = {};
unsigned char* g_Chunk = nullptr;
std::size_t g_ChunkLeft = 0;
// Each chunk starts with a link to the one cut before it, so every chunk stays reachable from
// here: a leak checker at exit would otherwise take an older chunk, once none of its frames is
// alive, for lost memory.
struct ChunkLink {
  ChunkLink* previous;
};
ChunkLink* g_Chunks = nullptr;

// Under AddressSanitizer memory the pool holds is marked unusable, so a routine frame used after
// its routine ended is still caught.
void Poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef ORVANE_ADDRESS_SANITIZER
  ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}
void Unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef ORVANE_ADDRESS_SANITIZER
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }

void* Cut(std::size_t bytes) {
  if (g_ChunkLeft < bytes) {
    auto* chunk = static_cast<unsigned char*>(::operator new(CHUNK, std::align_val_t(GRANULE)));
    g_Chunks = new (chunk) ChunkLink{g_Chunks};
    g_Chunk = chunk + GRANULE;
    g_ChunkLeft = CHUNK - GRANULE;
    Poison(g_Chunk, g_ChunkLeft);
  }
  void* frame = g_Chunk;
  g_Chunk += bytes;
  g_ChunkLeft -= bytes;
  Unpoison(frame, bytes);
  return frame;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= CLASSES) return ::operator new(size);
  const std::size_t bytes = (c + 1) * GRANULE;
  FreeFrame* frame = g_Free[c];
  if (!frame) return Cut(bytes);
  Unpoison(frame, sizeof(FreeFrame));
  g_Free[c] = frame->next;
  Unpoison(frame, bytes);
  return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= CLASSES) return ::operator delete(frame);
  g_Free[c] = new (frame) FreeFrame{g_Free[c]};
  Poison(frame, (c + 1) * GRANULE);
}

}  // namespace Orvane::Engine::detail
