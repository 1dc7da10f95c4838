// Template text, instantiated as the template "Fuzz": it may contain itself, the shipped
// templates or both, and must still end in an instance (or a refusal) of bounded size.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Boot::GameBootstrap game(Fuzz::GameOptions());
  Fuzz::BuildAndRun(game, Fuzz::Text(data, size), "Fuzz");
  return 0;
}
