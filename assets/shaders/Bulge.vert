#version 330 core
#include "Common.glsl"
#include "MeshInput.glsl"

// A surface pushed out along its normal by _Percent (0 flat, 1 full) times _BulgeHeight, most in
// its middle and not at all along its edges (a dome over the uv square), as a membrane swells.
// Use a subdivided mesh: only vertices move.
uniform float _BulgeHeight = 0.6;

out vec3 v_WorldPosition;
out vec2 v_UV;
out vec4 v_Color;

void main() {
  ReadInstance();
  const float PI = 3.14159265;
  float dome = sin(PI * clamp(a_UV.x, 0.0, 1.0)) * sin(PI * clamp(a_UV.y, 0.0, 1.0));
  vec3 local = MorphedPosition() + MorphedNormal() * (i_Params.x * _BulgeHeight * dome);
  vec4 world = i_Model * vec4(local, 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV;
  v_Color = a_Color * i_Color;
  gl_Position = u_ViewProjection * world;
}
