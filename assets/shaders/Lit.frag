#version 330 core
#include "Common.glsl"

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
// Per instance: x, _Rim, light wrapping round the silhouette, so shapes read against the
// background; y, _Emission, the self-lit share of the colour (0 lit only, 1 as bright as unlit).
in vec2 v_Shading;
out vec4 o_Color;

uniform sampler2D _MainTex;

void main() {
  vec4 base = v_Color * texture(_MainTex, v_UV);
  vec3 n = normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0);
  float diffuse = max(dot(n, -u_LightDirection.xyz), 0.0);
  vec3 ambient = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(u_CameraPosition.xyz - v_WorldPosition);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * v_Shading.x;
  vec3 lit = base.rgb * (ambient + u_LightColor.rgb * diffuse) + rim * u_LightColor.rgb;
  vec3 color = mix(lit, base.rgb, v_Shading.y);
  o_Color = vec4(ApplyFog(color, v_WorldPosition), base.a);
}
