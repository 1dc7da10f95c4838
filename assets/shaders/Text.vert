#version 330 core
#include "Common.glsl"

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_OutlineColor;
layout(location = 4) in float a_Outline;

out vec3 v_WorldPosition;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_OutlineColor;
out float v_Outline;

void main() {
  v_WorldPosition = a_Position;
  v_UV = a_UV;
  v_Color = a_Color;
  v_OutlineColor = a_OutlineColor;
  v_Outline = a_Outline;
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
