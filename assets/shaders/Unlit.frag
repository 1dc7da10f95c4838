#version 330 core
#include "Common.glsl"

in vec3 v_WorldPosition;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;

uniform sampler2D _MainTex;

void main() {
  vec4 base = v_Color * texture(_MainTex, v_UV);
  o_Color = vec4(ApplyFog(base.rgb, v_WorldPosition), base.a);
}
