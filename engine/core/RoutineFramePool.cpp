#include <new>

#include "engine/core/Routine.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_PLAIN_ROUTINE_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_PLAIN_ROUTINE_FRAMES 1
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

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }

[[maybe_unused]] void* Cut(std::size_t bytes) {
  if (g_ChunkLeft < bytes) {
    g_Chunk = static_cast<unsigned char*>(::operator new(CHUNK, std::align_val_t(GRANULE)));
    g_ChunkLeft = CHUNK;
  }
  void* frame = g_Chunk;
  g_Chunk += bytes;
  g_ChunkLeft -= bytes;
  return frame;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
#ifndef ORVANE_PLAIN_ROUTINE_FRAMES
  const std::size_t c = ClassOf(size);
  if (c < CLASSES) {
    if (FreeFrame* frame = g_Free[c]) {
      g_Free[c] = frame->next;
      return frame;
    }
    return Cut((c + 1) * GRANULE);
  }
#endif
  return ::operator new(size);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
#ifndef ORVANE_PLAIN_ROUTINE_FRAMES
  // Under AddressSanitizer frames go back to the heap, so a use after the end is still caught.
  const std::size_t c = ClassOf(size);
  if (c < CLASSES) {
    g_Free[c] = new (frame) FreeFrame{g_Free[c]};
    return;
  }
#endif
  ::operator delete(frame);
}

}  // namespace Orvane::Engine::detail
