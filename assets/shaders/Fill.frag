#version 330 core
#include "Common.glsl"

// A bar filled from left (u = 0) to right up to _Percent (0..1), as for health bars: the filled
// part in _BaseColor, the rest in _BackColor (both per instance).
in vec3 v_WorldPosition;
in vec2 v_UV;
in vec4 v_Color;
in float v_Percent;
in vec4 v_BackColor;
out vec4 o_Color;

void main() {
  vec4 color = v_UV.x <= clamp(v_Percent, 0.0, 1.0) ? v_Color : v_BackColor;
  o_Color = vec4(ApplyFog(color.rgb, v_WorldPosition), color.a);
}
