#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/detail/ShaderProgram.h"

namespace Orvane::Engine::detail {

// Programs by name, built from <folder>/<name>.vert and <name>.frag on first use. Sources may
// pull in shared files with a line `#include "File.glsl"` (resolved in the same folder). A
// missing or broken shader is logged once, naming the file, and then reads as null: whatever
// needs it is skipped, the rest still draws.
//
// A program's morph variant (for meshes with blend shapes) is the same sources compiled with
// ORVANE_MORPH defined: MeshInput.glsl then reads the shapes' offsets and weights.
//
// One source serves desktop GL 3.3 and GL ES 3.0 (WebGL 2): the version line, and on ES the
// precision lines, are chosen here for the context current when the library is made; a
// #version line a source carries itself is replaced.
class ShaderLibrary {
 public:
  explicit ShaderLibrary(std::filesystem::path folder)
      : m_Folder(std::move(folder)), m_Gles(ShaderProgram::ContextIsGles()) {}
  const std::filesystem::path& Folder() const { return m_Folder; }
  ShaderProgram* Get(std::string_view name, bool morph = false);

 private:
  bool ReadSource(const std::string& file, std::string& out, std::string& error, int depth) const;

  std::filesystem::path m_Folder;
  bool m_Gles = false;
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> m_Programs;
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> m_MorphPrograms;
};

}  // namespace Orvane::Engine::detail
