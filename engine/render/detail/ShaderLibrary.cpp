/*
 * Turns a shader name into a linked GL program. Get looks in the map of the wanted variant and, on
 * a miss, has ReadSource flatten both stage files with their includes into plain text, which
 * ShaderProgram then builds. The result goes into the map even when it is null, and that entry is
 * what stops a second attempt and a second log line.
 */
#include "engine/render/detail/ShaderLibrary.h"

#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Orvane::Engine::detail {

namespace {
constexpr int MAX_INCLUDE_DEPTH = 4;
}  // namespace

// Appends to `out`, so an included file's text lands where its #include line stood. The stage file
// is depth 0 and depth 4 is still read; depth 5 fails, which also ends a file that includes
// itself.
bool ShaderLibrary::ReadSource(const std::string& file, std::string& out, std::string& error, int depth) const {
  if (depth > MAX_INCLUDE_DEPTH) {
    error = "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " at " + (m_Folder / file).string();
    return false;
  }
  const std::filesystem::path path = m_Folder / file;
  std::string text, readError;
  if (!Resources::ReadText(path, text, readError)) {
    error = "cannot read " + path.string();
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 8, "#include") == 0) {
      const size_t open = line.find('"', start), close = line.rfind('"');
      // For `#include "File.glsl"` the quotes sit at 9 and 19, giving the 9 characters between
      // them. With one quote or none, `open` equals `close` and the name is empty.
      const std::string name = open < close ? line.substr(open + 1, close - open - 1) : std::string();
      if (!Resources::IsSafeName(name)) {
        error = path.string() + ":" + std::to_string(number) + ": bad #include";
        return false;
      }
      if (!ReadSource(name, out, error, depth + 1)) return false;
      // Keeps compiler messages' line numbers pointing into the including file.
      out += "#line " + std::to_string(number + 1) + "\n";
      continue;
    }
    out += line;
    out += '\n';
  }
  return true;
}

namespace {
// The define goes after the #version line, which must stay first.
void Define(std::string& source, const char* name) {
  const size_t line = source.find('\n');
  source.insert(line == std::string::npos ? source.size() : line + 1, std::string("#define ") + name + "\n#line 2\n");
}
}  // namespace

ShaderProgram* ShaderLibrary::Get(std::string_view name, bool morph) {
  auto& programs = morph ? m_MorphPrograms : m_Programs;
  if (auto it = programs.find(name); it != programs.end()) return it->second.get();
  std::unique_ptr<ShaderProgram> program;
  std::string error;
  const std::string key(name);
  if (!Resources::IsSafeName(key)) {
    error = "not a shader name";
  } else {
    std::string vertex, fragment;
    if (ReadSource(key + ".vert", vertex, error, 0) && ReadSource(key + ".frag", fragment, error, 0)) {
      // Only the vertex stage gets the define; the fragment text is the same in both variants.
      if (morph) Define(vertex, "ORVANE_MORPH");
      program = std::make_unique<ShaderProgram>();
      if (!program->Build(vertex, fragment, error)) {
        error = (m_Folder / key).string() + ".vert/.frag: " + error;
        program.reset();
      }
    }
  }
  if (!program)
    Log::Error("Shader \"" + key + "\"" + (morph ? " (morph variant)" : "") + ": " + error +
               "; what uses it is not drawn");
  return programs.emplace(key, std::move(program)).first->second.get();
}

}  // namespace Orvane::Engine::detail
