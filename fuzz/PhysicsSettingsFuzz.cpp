// The physics settings file (layer names, gravity, the collision matrix).
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Engine::Log::SetEchoToStderr(false);
  Engine::Physics::LoadSettingsText(Fuzz::Text(data, size), "fuzz.json");
  return 0;
}
