#version 330 core
#include "Common.glsl"

out vec2 v_Ndc;

// One triangle covering the screen, from the vertex number alone.
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  v_Ndc = corner * 2.0 - 1.0;
  gl_Position = vec4(v_Ndc, 1.0, 1.0);
}
