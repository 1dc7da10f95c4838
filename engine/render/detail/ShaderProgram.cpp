/*
 * Turns a vertex and a fragment source into a linked GL program, then asks GL which uniforms it
 * has and keeps their locations, texture units and default values. Build does this work and fills
 * the lists that lookups, SetDefault and ResetInputs walk, so until it succeeds they find nothing.
 * All GL work needs a current context, and ResetInputs writes to whichever program is in use, so
 * this one has to be in use first.
 */
#include "engine/render/detail/ShaderProgram.h"

#include <epoxy/gl.h>

#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine::detail {

namespace {
// The first line of a compiler or linker log: enough to point at the fault in one log line.
std::string FirstLine(const std::string& log) {
  const size_t end = log.find('\n');
  return log.substr(0, end == std::string::npos ? log.size() : end);
}

// Returns 0 on failure with `error` filled; otherwise the caller owns the shader and has to delete
// it.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so data() has room even when the driver reports an empty log; c_str()
    // below then cuts the text at its terminator.
    std::string log(std::max(1, length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + FirstLine(log.c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D; }
}  // namespace

bool ShaderProgram::ContextIsGles() {
  // "OpenGL ES 3.0 Mesa ..." or "OpenGL ES 3.0 (WebGL 2.0)"; a desktop context's names its version.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::string_view(version).substr(0, 9) == "OpenGL ES";
}

ShaderProgram::~ShaderProgram() {
  if (m_Id) glDeleteProgram(m_Id);
}

bool ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  m_Id = glCreateProgram();
  glAttachShader(m_Id, vs);
  glAttachShader(m_Id, fs);
  glLinkProgram(m_Id);
  // An attached shader is only marked for deletion and goes when the program does, so both can be
  // let go here whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_Id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(m_Id, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(1, length), '\0');
    glGetProgramInfoLog(m_Id, length, nullptr, log.data());
    error = "link: " + FirstLine(log.c_str());
    glDeleteProgram(m_Id);
    m_Id = 0;
    return false;
  }

  const GLuint block = glGetUniformBlockIndex(m_Id, "FrameData");
  // Blocks start at binding point 0 in GL, but setting it here states the link to the buffer bound
  // there; a program without the block is left alone.
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(m_Id, block, 0);

  // glUniform1i below acts on the program in use, so it has to be this one.
  glUseProgram(m_Id);
  GLint count = 0;
  glGetProgramiv(m_Id, GL_ACTIVE_UNIFORMS, &count);
  int32_t nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei nameLength = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(m_Id, static_cast<GLuint>(i), sizeof name, &nameLength, &size, &type, name);
    const GLint location = glGetUniformLocation(m_Id, name);
    if (location < 0) continue;  // a member of the uniform block
    m_Locations.emplace_back(name, location);
    if (IsSampler(type) && std::string_view(name) == "u_Instances") {
      // The instance texture has a fixed unit and takes none from the running count.
      glUniform1i(location, INSTANCE_UNIT);
      continue;
    }
    if (IsSampler(type)) {
      // Units are given once, in the order GL lists the samplers: with _A, u_B and _C they are 0,
      // 1 and 2. Only those starting with '_' are also recorded as inputs.
      glUniform1i(location, nextUnit);
      if (name[0] != '_') {
        ++nextUnit;
        continue;
      }
    }
    if (name[0] != '_') continue;
    Input input;
    input.name = name;
    input.location = location;
    input.type = type;
    if (IsSampler(type))
      input.unit = nextUnit++;
    else
      glGetUniformfv(m_Id, location, input.defaults);
    m_Inputs.push_back(std::move(input));
  }
  m_InstanceBaseLocation = Location("u_InstanceBase");
  glUseProgram(0);
  return true;
}

int32_t ShaderProgram::Location(std::string_view name) const {
  for (const auto& [key, location] : m_Locations)
    if (key == name) return location;
  return -1;
}

const ShaderProgram::Input* ShaderProgram::FindInput(std::string_view name) const {
  for (const Input& input : m_Inputs)
    if (input.name == name) return &input;
  return nullptr;
}

// Reads four values whatever the input's type; ResetInputs later sends only as many as the type
// has.
void ShaderProgram::SetDefault(std::string_view name, const float values[4]) {
  for (Input& input : m_Inputs) {
    if (input.name != name || input.type == GL_SAMPLER_2D) continue;
    std::copy(values, values + 4, input.defaults);
    return;
  }
}

void ShaderProgram::ResetInputs() const {
  for (const Input& input : m_Inputs) {
    switch (input.type) {
      case GL_FLOAT:
        glUniform1f(input.location, input.defaults[0]);
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(input.location, 1, input.defaults);
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(input.location, 1, input.defaults);
        break;
      case GL_FLOAT_VEC4:
        glUniform4fv(input.location, 1, input.defaults);
        break;
      default:
        break;
    }
  }
}

}  // namespace Orvane::Engine::detail
