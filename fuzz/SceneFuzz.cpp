// Scene text: a bad scene must be refused with messages, never crash the builder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  static bool registered = [] {
    Engine::Log::SetEchoToStderr(false);
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  auto doc = Engine::JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  Engine::Runtime runtime;
  Engine::Scene* scene = runtime.Scenes().CreateScene("Fuzz");
  Engine::LoadIssues issues;
  Engine::ObjectTreeBuilder builder(*scene, issues, "fuzz.json");
  Engine::JsonNode objects = doc->Root().Get("objects");
  for (size_t i = 0; i < objects.Size() && i < 64; ++i) builder.Build(objects[i], nullptr);
  if (builder.Finish()) builder.RunHooks();
  Engine::FrameLoop(runtime, {.m_FixedFrameTime = 1.0 / 60.0, .m_MaxFrames = 3}).Run();
  return 0;
}
