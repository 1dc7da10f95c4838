#version 330 core
#include "Common.glsl"
#include "MeshInput.glsl"

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
// x: _Rim, y: _Emission.
out vec2 v_Shading;

void main() {
  ReadInstance();
  vec4 world = i_Model * vec4(MorphedPosition(), 1.0);
  v_WorldPosition = world.xyz;
  // The cofactor matrix is the inverse transpose times the determinant: normals stay upright
  // under non-uniform scale without a matrix inverse per vertex; the sign undoes mirroring.
  mat3 m = mat3(i_Model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  v_Normal = cofactor * MorphedNormal() * sign(dot(m[0], cross(m[1], m[2])));
  v_UV = a_UV;
  v_Color = a_Color * i_Color;
  v_Shading = i_Params.yz;
  gl_Position = u_ViewProjection * world;
}
