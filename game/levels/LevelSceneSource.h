#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/assets/JsonSceneSource.h"
#include "game/levels/LevelExpander.h"
#include "game/levels/LevelLayout.h"

namespace Orvane::Levels {

// The game's scenes: the scene files (the start-up and interface scenes, the test scene), the
// level layouts of the resource folder's "levels" directory, expanded into their level scene
// when loaded, and the campaign's generated levels (LevelGenerator::GeneratedName). A layout
// that cannot be expanded fails its load with the reason naming the file and the entry.
class LevelSceneSource : public Engine::JsonSceneSource {
 public:
  // The group library, relative to the resource folder.
  static constexpr const char* GROUP_LIBRARY = "levels/library/Groups.json";

  LevelSceneSource();
  bool Exists(std::string_view name) const override;
  std::unique_ptr<Prepared> Prepare(std::string_view name, std::string& error) override;
  bool Build(Prepared& prepared, Engine::Scene& scene, std::string& error) override;
  // Re-reads the lists of scene and layout files.
  void Refresh();
  const std::set<std::string, std::less<>>& LayoutNames() const { return m_Layouts; }

  // The layout of level `name`, read (generated levels filled in) but not expanded.
  bool ReadLayout(std::string_view name, LevelLayout& layout, std::unique_ptr<Engine::JsonDocument>& doc,
                  std::string& error);
  // The scene of level `name` as JSON, and optionally its gates in track order.
  bool ExpandLevel(std::string_view name, Engine::JsonOut& scene, std::string& error,
                   std::vector<PlacedGate>* gates = nullptr);

 private:
  bool EnsureLibrary(std::string& error);

  std::set<std::string, std::less<>> m_Layouts;
  GroupLibrary m_Library;
};

}  // namespace Orvane::Levels
