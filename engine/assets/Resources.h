#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

// The game's packaged resource folder and safe access to the files in it.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static std::filesystem::path ScenesFolder() { return Root() / "scenes"; }
  static std::filesystem::path TemplatesFolder() { return Root() / "templates"; }
  static std::filesystem::path DataAssetsFolder() { return Root() / "Programming" / "Assets"; }

  // A name that may stand for a file of a resource folder: letters, digits, spaces, '_', '-',
  // '.', '(' and ')', no path separator and no "..". Outside input must pass this before it is
  // looked up, and is then matched against the files that exist, never joined onto a path.
  static bool IsSafeName(std::string_view name);
  // The names (file names without ".json") of the JSON files directly inside `folder`.
  static std::vector<std::string> ListJson(const std::filesystem::path& folder);

  static bool ReadText(const std::filesystem::path& path, std::string& out, std::string& error);
};

}  // namespace Orvane::Engine
