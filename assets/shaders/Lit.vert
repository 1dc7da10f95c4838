#version 330 core
#include "Common.glsl"
#include "MeshInput.glsl"

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;

void main() {
  vec4 world = i_Model * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  // Inverse transpose keeps normals upright under non-uniform scale.
  v_Normal = transpose(inverse(mat3(i_Model))) * a_Normal;
  v_UV = a_UV;
  v_Color = a_Color * i_Color;
  gl_Position = u_ViewProjection * world;
}
