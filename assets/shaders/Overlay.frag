#version 330 core

// Shading 0: the vertex colour; 1: the image times the colour; 2: signed-distance text (0.5 on
// the glyph's edge) with an optional outline band out to 0.5 - v_Outline. The result is
// multiplied by its alpha, for the overlay's premultiplied blending.
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_OutlineColor;
in float v_Outline;
flat in int v_Shading;
out vec4 o_Color;

uniform sampler2D u_Image;
uniform sampler2D u_Distance;

void main() {
  // Images come multiplied by alpha (see OverlayPass); vertex colours do not.
  vec4 color = vec4(v_Color.rgb * v_Color.a, v_Color.a);
  if (v_Shading == 1) {
    color *= texture(u_Image, v_UV);
  } else if (v_Shading == 2) {
    float distance = texture(u_Distance, v_UV).r;
    // About one screen pixel of soft edge, whatever the text's size on screen.
    float width = max(fwidth(distance) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - width, 0.5 + width, distance);
    vec4 straight = vec4(v_Color.rgb, fill * v_Color.a);
    if (v_Outline > 0.0) {
      float edge = 0.5 - v_Outline;
      float outline = smoothstep(edge - width, edge + width, distance);
      straight = mix(v_OutlineColor, v_Color, fill);
      straight.a *= outline;
    }
    color = vec4(straight.rgb * straight.a, straight.a);
  }
  if (color.a < 0.004) discard;
  o_Color = color;
}
