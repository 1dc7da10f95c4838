#version 330 core
#include "Common.glsl"

// Signed-distance text: 0.5 in the atlas is the glyph's edge; the outline is the band from
// there out to 0.5 - v_Outline.
in vec3 v_WorldPosition;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_OutlineColor;
in float v_Outline;
out vec4 o_Color;

uniform sampler2D u_Atlas;

void main() {
  float distance = texture(u_Atlas, v_UV).r;
  // About one screen pixel of soft edge, whatever the text's size on screen.
  float width = max(fwidth(distance) * 0.7, 1e-4);
  float fill = smoothstep(0.5 - width, 0.5 + width, distance);
  vec4 color = v_Color;
  float alpha = fill * v_Color.a;
  if (v_Outline > 0.0) {
    float edge = 0.5 - v_Outline;
    float outline = smoothstep(edge - width, edge + width, distance);
    color = mix(v_OutlineColor, v_Color, fill);
    alpha = outline * color.a;
  }
  if (alpha < 0.004) discard;
  o_Color = vec4(ApplyFog(color.rgb, v_WorldPosition), alpha);
}
