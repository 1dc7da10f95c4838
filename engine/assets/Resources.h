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

  // The largest file ReadText reads unless told otherwise (the largest asset is far smaller).
  static constexpr size_t MAX_FILE_BYTES = 64u << 20;
  // Reads a whole file. Only a regular file is read, and only up to `maxBytes`: a FIFO, a
  // device or a folder is refused at once (opening never waits for a writer), as is a larger
  // file; `error` then names the file and why.
  static bool ReadText(const std::filesystem::path& path, std::string& out, std::string& error,
                       size_t maxBytes = MAX_FILE_BYTES);
};

}  // namespace Orvane::Engine
