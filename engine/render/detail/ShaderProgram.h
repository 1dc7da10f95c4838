#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine::detail {

// A linked GL program and what the renderer needs to feed it: the locations of its uniforms and
// their values at link time (GLSL initialisers), so a material that does not set an input
// gets the shader's default rather than whatever the previous material left there.
class ShaderProgram {
 public:
  // A user input of the program (a uniform whose name starts with '_').
  struct Input {
    std::string name;
    int32_t location = -1;
    uint32_t type = 0;
    float defaults[4] = {0, 0, 0, 0};
    // Texture unit, for samplers.
    int32_t unit = -1;
  };

  // Whether the current context is OpenGL ES (WebGL 2 in the browser, --gles natively) rather
  // than desktop OpenGL: its shaders take another version line and precision lines.
  static bool ContextIsGles();

  // Compiles and links; on failure returns false with the compiler's first line in `error`.
  bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
  ~ShaderProgram();

  uint32_t Id() const { return m_Id; }
  int32_t Location(std::string_view name) const;
  const std::vector<Input>& Inputs() const { return m_Inputs; }
  const Input* FindInput(std::string_view name) const;
  // Sets every user input but the samplers back to its default.
  void ResetInputs() const;
  // The default of the input `name` (as many of the values as it has components), which
  // ResetInputs gives it from now on; an input the program lacks is passed over.
  void SetDefault(std::string_view name, const float values[4]);

  // Mesh programs: where u_InstanceBase is (-1 for none), and the value it was last given.
  int32_t InstanceBaseLocation() const { return m_InstanceBaseLocation; }
  int32_t m_InstanceBase = -1;
  // What the renderer last set the user inputs from (a material's and overrides' signature), so
  // that draws of the same look one after another set nothing again; 0 for nothing yet.
  uint64_t m_AppliedLook = 0;

 private:
  uint32_t m_Id = 0;
  int32_t m_InstanceBaseLocation = -1;
  std::vector<Input> m_Inputs;
  std::vector<std::pair<std::string, int32_t>> m_Locations;
};

}  // namespace Orvane::Engine::detail
