#version 330 core
#include "Common.glsl"

// The bulging surface shows a picture (_RenderTex, a camera's image) tinted towards _BaseColor by
// _Tint, lit from the bent surface itself with a highlight so the swelling reads; its opacity is
// the colour's alpha raised by _PictureAlpha.
in vec3 v_WorldPosition;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;

uniform sampler2D _RenderTex;
uniform float _Tint = 0.35;
uniform float _PictureAlpha = 0.4;
uniform float _Shine = 0.6;

void main() {
  vec3 picture = texture(_RenderTex, v_UV).rgb;
  vec3 base = mix(picture, v_Color.rgb, _Tint);
  // The normal of the displaced surface, from how the position changes across the pixel.
  vec3 n = normalize(cross(dFdx(v_WorldPosition), dFdy(v_WorldPosition)));
  vec3 toEye = normalize(u_CameraPosition.xyz - v_WorldPosition);
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, -u_LightDirection.xyz), 0.0);
  vec3 ambient = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(toEye - u_LightDirection.xyz);
  float highlight = pow(max(dot(n, halfway), 0.0), 32.0) * _Shine;
  // Where the swelling turns away from the eye it darkens, so the dome reads at any light.
  float turned = 1.0 - abs(dot(n, toEye));
  vec3 color = base * (0.6 + 0.4 * (ambient + u_LightColor.rgb * diffuse)) * (1.0 - 0.6 * turned) +
               highlight * u_LightColor.rgb;
  float alpha = clamp(v_Color.a + _PictureAlpha, 0.0, 1.0);
  o_Color = vec4(ApplyFog(color, v_WorldPosition), alpha);
}
