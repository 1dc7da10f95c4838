// Scene text: a bad scene must be refused with messages, never crash the builder or the frames
// that follow. Entries may name the shipped templates and data assets.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Boot::GameBootstrap game(Fuzz::GameOptions());
  Fuzz::BuildAndRun(game, Fuzz::Text(data, size), {});
  return 0;
}
