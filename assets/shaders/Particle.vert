#version 330 core
#include "Common.glsl"

layout(location = 0) in vec2 a_Corner;        // -0.5 .. 0.5
layout(location = 1) in vec4 i_PositionSize;  // xyz, diameter
layout(location = 2) in vec4 i_Color;

out vec3 v_WorldPosition;
out vec2 v_Corner;
out vec4 v_Color;

void main() {
  vec3 world = i_PositionSize.xyz + (u_CameraRight.xyz * a_Corner.x + u_CameraUp.xyz * a_Corner.y) * i_PositionSize.w;
  v_WorldPosition = world;
  v_Corner = a_Corner * 2.0;
  v_Color = i_Color;
  gl_Position = u_ViewProjection * vec4(world, 1.0);
}
