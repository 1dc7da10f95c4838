/*
 * Boots the game for fuzz inputs and plays scene text in it. BuildAndRun parses the input, builds
 * its objects, finishes the build, runs the hooks and then plays a few frames, and a failed parse
 * or build returns before the later steps.
 */
#include "fuzz/FuzzSupport.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Orvane::Fuzz {

Boot::GameBootstrap::Options GameOptions() {
  Engine::Log::SetEchoToStderr(false);
  return Boot::GameBootstrap::Options::ThrowAway(ORVANE_FUZZ_ASSETS_DIR, "orvane-fuzz");
}

Boot::GameBootstrap& SharedGame() {
  // Made on the first call and never deleted, so no game teardown runs among the static
  // destructors at process exit.
  static Boot::GameBootstrap* game = [] {
    auto* made = new Boot::GameBootstrap(GameOptions());
    Engine::AssetDatabase::Get().EnsureLoaded();
    return made;
  }();
  return *game;
}

void BuildAndRun(Boot::GameBootstrap& game, std::string_view json, std::string_view templateName) {
  Engine::Runtime& runtime = game.GetRuntime();
  auto scope = game.Enter();
  Engine::Scene* scene = runtime.Scenes().CreateScene("Fuzz");
  runtime.Scenes().SetActiveScene(scene);
  Engine::LoadIssues issues;
  Engine::ObjectTreeBuilder builder(*scene, issues, "fuzz.json");
  if (!templateName.empty()) {
    const Engine::Template* tmpl = Engine::TemplateLibrary::Get().Add(std::string(templateName), json);
    if (!tmpl) return;
    builder.BuildTemplate(*tmpl, nullptr);
  } else {
    auto doc = Engine::JsonDocument::Parse(json);
    if (!doc) return;
    Engine::JsonNode objects = doc->Root().Get("objects");
    // Only the first 64 entries are built, which bounds the work one input can ask for.
    for (size_t i = 0; i < objects.Size() && i < 64; ++i) builder.Build(objects[i], nullptr);
  }
  if (!builder.Finish()) return;
  builder.RunHooks();
  // Four frames of a fixed 1/30 s, about 0.13 s of game time, however fast the machine runs.
  Engine::FrameLoop(runtime, {.m_FixedFrameTime = 1.0 / 30.0, .m_MaxFrames = 4}).Run();
}

}  // namespace Orvane::Fuzz
