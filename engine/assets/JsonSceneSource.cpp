/*
 * Turns a scene name into objects in two steps: Prepare looks the name up in m_Names, loads its
 * text and parses it without touching a scene, and Build later hands the parsed "objects" array to
 * ObjectTreeBuilder. Text given through SetText wins over a file of the same name. The
 * PreparedJson passed between the steps owns the document, which must outlive the nodes Build
 * reads from it.
 */
#include "engine/assets/JsonSceneSource.h"

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"

namespace Orvane::Engine {

namespace {
struct PreparedJson : SceneSource::Prepared {
  std::string file;
  std::unique_ptr<JsonDocument> doc;
};
}  // namespace

JsonSceneSource::JsonSceneSource() { Refresh(); }

void JsonSceneSource::Refresh() {
  m_Names.clear();
  for (std::string& name : Resources::ListJson(Resources::ScenesFolder()))
    if (Resources::IsSafeName(name)) m_Names.insert(std::move(name));
  // The clear above also dropped the names given through SetText, so they are added back here.
  for (const auto& [name, text] : m_Texts) m_Names.insert(name);
}

void JsonSceneSource::SetText(std::string name, std::string text) {
  m_Names.insert(name);
  m_Texts[std::move(name)] = std::move(text);
}

bool JsonSceneSource::Exists(std::string_view name) const { return m_Names.contains(name); }

std::unique_ptr<SceneSource::Prepared> JsonSceneSource::Prepare(std::string_view name, std::string& error) {
  auto known = m_Names.find(name);
  if (known == m_Names.end()) {
    error = "no scene named \"" + std::string(name) + "\"";
    return nullptr;
  }
  auto prepared = std::make_unique<PreparedJson>();
  prepared->file = "scenes/" + *known + ".json";
  std::string text;
  if (auto given = m_Texts.find(name); given != m_Texts.end())
    text = given->second;
  else if (!Resources::ReadText(Resources::ScenesFolder() / (*known + ".json"), text, error))
    return nullptr;
  prepared->doc = JsonDocument::Parse(text, &error);
  if (!prepared->doc) {
    error = prepared->file + ": not valid JSON: " + error;
    return nullptr;
  }
  if (!prepared->doc->Root().IsObject() || !prepared->doc->Root().Get("objects").IsArray()) {
    error = prepared->file + ": a scene file is an object with an \"objects\" array";
    return nullptr;
  }
  return prepared;
}

bool JsonSceneSource::Build(Prepared& base, Scene& scene, std::string& error) {
  // The cast is unchecked: `base` must be what Prepare of this class returned.
  auto& prepared = static_cast<PreparedJson&>(base);
  return ObjectTreeBuilder::BuildScene(scene, prepared.doc->Root().Get("objects"), prepared.file, error);
}

}  // namespace Orvane::Engine
