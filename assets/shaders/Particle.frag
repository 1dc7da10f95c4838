#version 330 core
#include "Common.glsl"

in vec3 v_WorldPosition;
in vec2 v_Corner;
in vec4 v_Color;
out vec4 o_Color;

void main() {
  float r = length(v_Corner);
  float alpha = (1.0 - smoothstep(0.6, 1.0, r)) * v_Color.a;
  if (alpha < 0.004) discard;
  o_Color = vec4(ApplyFog(v_Color.rgb, v_WorldPosition), alpha);
}
