#version 330 core

// The 2D overlay: quads in target pixels (screen layers) or world units (world layers), one
// matrix per layer.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_OutlineColor;
layout(location = 4) in vec2 a_Params;  // outline width, shading

out vec2 v_UV;
out vec4 v_Color;
out vec4 v_OutlineColor;
out float v_Outline;
flat out int v_Shading;

uniform mat4 u_Matrix;

void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  v_OutlineColor = a_OutlineColor;
  v_Outline = a_Params.x;
  v_Shading = int(a_Params.y + 0.5);
  gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
