#include "engine/render/detail/ShaderLibrary.h"

#include <cctype>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FloatChars.h"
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
// What every program starts with on each kind of context. GL ES has no default precision for
// fragment floats, and samplers default to low precision: everything is high, as on the desktop.
constexpr const char* DESKTOP_HEADER = "#version 330 core\n";
constexpr const char* GLES_HEADER =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

// `uniform float _Name = 0.5;` (or a vec2/3/4, `vec4(0.1, 0.2, 0.3, 0.4)` or `vec4(1.0)`): GLSL ES
// allows no such initial values, so they are taken out of the sources, on every kind of
// context alike, and set after linking (ShaderProgram::SetDefault).
struct UniformDefault {
  std::string name;
  float values[4] = {0, 0, 0, 0};
};

void TakeInitialValues(std::string& source, std::vector<UniformDefault>& out) {
  size_t at = 0;
  while ((at = source.find("uniform ", at)) != std::string::npos) {
    const size_t end = source.find(';', at);
    const size_t equals = source.find('=', at);
    if (end == std::string::npos || equals == std::string::npos || equals > end) {
      at += 8;
      continue;
    }
    std::istringstream declaration(source.substr(at + 8, equals - at - 8));
    std::string type;
    UniformDefault value;
    declaration >> type >> value.name;
    const int components = type == "float" ? 1 : type == "vec2" ? 2 : type == "vec3" ? 3 : type == "vec4" ? 4 : 0;
    if (components == 0 || value.name.empty()) {
      at = end;
      continue;
    }
    // The numbers of the value, in order; one alone fills every component.
    const std::string text = source.substr(equals + 1, end - equals - 1);
    int count = 0;
    for (size_t i = 0; i < text.size() && count < 4;) {
      const char c = text[i];
      const bool starts = (c >= '0' && c <= '9') || c == '.' || (c == '-' && i + 1 < text.size());
      if (!starts || (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
        ++i;
        continue;
      }
      double number = 0.0;
      const auto read = FloatChars::FromChars(text.data() + i, text.data() + text.size(), number);
      if (read.ec != std::errc()) {
        ++i;
        continue;
      }
      value.values[count++] = static_cast<float>(number);
      i = static_cast<size_t>(read.ptr - text.data());
    }
    for (int i = count == 1 ? 1 : components; i < components; ++i) value.values[i] = value.values[0];
    source.replace(equals, end - equals, "");
    // Back over the spaces before the '=' so the declaration reads `uniform float _Name;`.
    size_t name = equals;
    while (name > at && source[name - 1] == ' ') --name;
    source.erase(name, equals - name);
    out.push_back(std::move(value));
    at = name;
  }
}

// The source after the version line and defines: its own #version line dropped, its first line
// numbered as in the file.
std::string WithHeader(const std::string& source, bool gles, const char* define) {
  std::string out = gles ? GLES_HEADER : DESKTOP_HEADER;
  if (define) out += std::string("#define ") + define + "\n";
  const bool ownVersion = source.compare(0, 8, "#version") == 0;
  const size_t newline = source.find('\n');
  const size_t body = !ownVersion ? 0 : newline == std::string::npos ? source.size() : newline + 1;
  out += ownVersion ? "#line 2\n" : "#line 1\n";
  out.append(source, body, std::string::npos);
  return out;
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
      std::vector<UniformDefault> defaults;
      TakeInitialValues(vertex, defaults);
      TakeInitialValues(fragment, defaults);
      program = std::make_unique<ShaderProgram>();
      if (!program->Build(WithHeader(vertex, m_Gles, morph ? "ORVANE_MORPH" : nullptr),
                          WithHeader(fragment, m_Gles, nullptr), error)) {
        error = (m_Folder / key).string() + ".vert/.frag: " + error;
        program.reset();
      } else {
        for (const UniformDefault& value : defaults) program->SetDefault(value.name, value.values);
      }
    }
  }
  if (!program)
    Log::Error("Shader \"" + key + "\"" + (morph ? " (morph variant)" : "") + ": " + error +
               "; what uses it is not drawn");
  return programs.emplace(key, std::move(program)).first->second.get();
}

}  // namespace Orvane::Engine::detail
