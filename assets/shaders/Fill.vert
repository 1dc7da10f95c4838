#version 330 core
#include "Common.glsl"
#include "MeshInput.glsl"

out vec3 v_WorldPosition;
out vec2 v_UV;
out vec4 v_Color;
out float v_Percent;
out vec4 v_BackColor;

void main() {
  ReadInstance();
  vec4 world = i_Model * vec4(MorphedPosition(), 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV;
  v_Color = a_Color * i_Color;
  v_Percent = i_Params.x;
  v_BackColor = i_BackColor;
  gl_Position = u_ViewProjection * world;
}
