/*
 * Serves levels by name from three places: the base class's scene files, layout files under
 * levels/, and generated names. Prepare picks the place and, for the last two, reads or generates
 * a layout and expands it to scene JSON; Build then makes the objects from what Prepare returned.
 * A scene file wins over the others, and a generated name over a layout file. The group library is
 * loaded when a layout first needs it and shared from then on.
 */
#include "game/levels/LevelSceneSource.h"

#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "game/levels/LevelGenerator.h"

namespace Orvane::Levels {

namespace {

// Either `file` is set, or `name` and `scene` are; Build tells the two cases apart by whether
// `file` is null.
struct PreparedLevel : Engine::SceneSource::Prepared {
  // A scene file's own preparation, or the expanded layout.
  std::unique_ptr<Engine::SceneSource::Prepared> file;
  std::string name;
  Engine::JsonOut scene;
};

}  // namespace

LevelSceneSource::LevelSceneSource() { Refresh(); }

void LevelSceneSource::Refresh() {
  JsonSceneSource::Refresh();
  m_Layouts.clear();
  for (std::string& name : Engine::Resources::ListJson(Engine::Resources::Root() / "levels"))
    if (Engine::Resources::IsSafeName(name)) m_Layouts.insert(std::move(name));
}

bool LevelSceneSource::Exists(std::string_view name) const {
  return JsonSceneSource::Exists(name) || m_Layouts.contains(name) ||
         LevelGenerator::GeneratedIndex(std::string(name)) > 0;
}

// A failed load leaves the library unloaded, so the next layout tries again.
bool LevelSceneSource::EnsureLibrary(std::string& error) {
  if (m_Library.Loaded()) return true;
  return m_Library.Load(GROUP_LIBRARY, error);
}

// `doc` goes back to the caller because the layout's object values are views into it, so it must
// live as long as the layout. A generated name leaves it untouched: the values then lead into
// m_Library's document.
bool LevelSceneSource::ReadLayout(std::string_view name, LevelLayout& layout,
                                  std::unique_ptr<Engine::JsonDocument>& doc, std::string& error) {
  if (!EnsureLibrary(error)) return false;
  const std::string text(name);
  if (const int64_t k = LevelGenerator::GeneratedIndex(text); k > 0) {
    layout = LevelGenerator::GeneratedLayout(k);
    return LevelGenerator::Fill(layout, m_Library, error);
  }
  auto known = m_Layouts.find(name);
  if (known == m_Layouts.end()) {
    error = "no level named \"" + text + "\"";
    return false;
  }
  const std::string file = "levels/" + *known + ".json";
  std::string json;
  if (!Engine::Resources::ReadText(Engine::Resources::Root() / file, json, error)) return false;
  doc = Engine::JsonDocument::Parse(json, &error);
  if (!doc) {
    error = file + ": not valid JSON: " + error;
    return false;
  }
  if (!LayoutReader::ReadLevel(doc->Root(), file, layout, error)) return false;
  // For a difficulty without groups, Fill writes track, groups and platform anew, so a track given
  // in the file is replaced.
  if (layout.Generated()) return LevelGenerator::Fill(layout, m_Library, error);
  return true;
}

bool LevelSceneSource::ExpandLevel(std::string_view name, Engine::JsonOut& scene, std::string& error,
                                   std::vector<PlacedGate>* gates) {
  LevelLayout layout;
  std::unique_ptr<Engine::JsonDocument> doc;
  return ReadLayout(name, layout, doc, error) && LevelExpander::Expand(layout, m_Library, scene, error, gates);
}

std::unique_ptr<Engine::SceneSource::Prepared> LevelSceneSource::Prepare(std::string_view name, std::string& error) {
  auto prepared = std::make_unique<PreparedLevel>();
  if (JsonSceneSource::Exists(name)) {
    prepared->file = JsonSceneSource::Prepare(name, error);
    if (!prepared->file) return nullptr;
    return prepared;
  }
  prepared->name = std::string(name);
  if (!ExpandLevel(name, prepared->scene, error)) return nullptr;
  return prepared;
}

// `base` must come from this class's Prepare, since the cast is not checked.
bool LevelSceneSource::Build(Prepared& base, Engine::Scene& scene, std::string& error) {
  auto& prepared = static_cast<PreparedLevel&>(base);
  if (prepared.file) return JsonSceneSource::Build(*prepared.file, scene, error);
  const std::string file = LevelGenerator::GeneratedIndex(prepared.name) > 0 ? "generated level " + prepared.name
                                                                             : "levels/" + prepared.name + ".json";
  return Engine::ObjectTreeBuilder::BuildScene(scene, prepared.scene.View().Get("objects"), file, error);
}

}  // namespace Orvane::Levels
