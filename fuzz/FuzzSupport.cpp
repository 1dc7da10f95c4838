/*
 * Shared groundwork for the fuzz targets: one function prepares process-wide game state, the other
 * takes a text through parsing, building, hooks and a few frames. The scene and template targets
 * call SetUpGame first, then pass in a new Runtime for each input.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"

namespace Orvane::Fuzz {

void SetUpGame() {
  // A static initialiser runs the setup on the first call only; later inputs reuse the result.
  static const bool done = [] {
    Engine::Log::SetEchoToStderr(false);
    Engine::Resources::SetRoot(ORVANE_FUZZ_ASSETS_DIR);
    Engine::Physics::LoadSettings(Engine::Physics::DefaultSettingsFile());
    // Must come before EnsureLoaded, since types have to be registered before assets are read.
    RegisterGameTypes();
    Engine::AssetDatabase::Get().EnsureLoaded();
    return true;
  }();
  (void)done;
}

void BuildAndRun(Engine::Runtime& runtime, std::string_view json, std::string_view templateName) {
  Engine::PhysicsWorld physics(&runtime);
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
    // Entries past the first 64 are ignored, which bounds the work per input.
    for (size_t i = 0; i < objects.Size() && i < 64; ++i) builder.Build(objects[i], nullptr);
  }
  // Hooks and frames run only on a load that finished successfully.
  if (!builder.Finish()) return;
  builder.RunHooks();
  Engine::FrameLoop(runtime, {.m_FixedFrameTime = 1.0 / 30.0, .m_MaxFrames = 4}).Run();
}

}  // namespace Orvane::Fuzz
