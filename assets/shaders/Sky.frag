#version 330 core
#include "Common.glsl"

in vec2 v_Ndc;
out vec4 o_Color;

void main() {
  vec4 far = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - u_CameraPosition.xyz);
  float t = clamp(direction.y * 0.5 + 0.5, 0.0, 1.0);
  vec3 color = mix(u_SkyBottom.rgb, u_SkyTop.rgb, t);
  float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
  color = clamp((vec3(luma) + (color - vec3(luma)) * u_SkyParams.y) * u_SkyParams.x, 0.0, 1.0);
  o_Color = vec4(color, 1.0);
}
