#version 330 core
#include "Common.glsl"
#include "MeshInput.glsl"

out vec3 v_WorldPosition;
out vec2 v_UV;
out vec4 v_Color;

void main() {
  ReadInstance();
  vec4 world = i_Model * vec4(MorphedPosition(), 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV;
  v_Color = a_Color * i_Color;
  gl_Position = u_ViewProjection * world;
}
