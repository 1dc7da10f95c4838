#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"

namespace Orvane::Engine {

// Scenes as JSON files in the resource folder's "scenes" directory: {"objects": [entries]}.
// Only names of files that exist there can be loaded; a name is never joined onto a path
// before it has matched one.
class JsonSceneSource : public SceneSource {
 public:
  JsonSceneSource();
  bool Exists(std::string_view name) const override;
  std::unique_ptr<Prepared> Prepare(std::string_view name, std::string& error) override;
  bool Build(Prepared& prepared, Scene& scene, std::string& error) override;
  // Re-reads the list of scene files.
  void Refresh();
  const std::set<std::string, std::less<>>& Names() const { return m_Names; }
  // A scene given as text, in place of (or beside) the files: loading `name` reads `text` as it
  // would read scenes/<name>.json (fuzzing, generated scenes, tests).
  void SetText(std::string name, std::string text);

 private:
  std::set<std::string, std::less<>> m_Names;
  std::map<std::string, std::string, std::less<>> m_Texts;
};

}  // namespace Orvane::Engine
