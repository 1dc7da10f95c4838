// Vertex and per-instance inputs of the mesh shaders.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;   // locations 4 to 7
layout(location = 8) in vec4 i_Color;   // _BaseColor
layout(location = 9) in vec4 i_Params;  // x: _Percent

// The morph path (meshes with blend shapes): two shapes' offsets per vertex, mixed in by the
// instance's weights (0..1). Every mesh shader reads its vertex through these two functions.
#ifdef ORVANE_MORPH
layout(location = 10) in vec4 i_Morph;
layout(location = 11) in vec3 a_MorphPosition0;
layout(location = 12) in vec3 a_MorphNormal0;
layout(location = 13) in vec3 a_MorphPosition1;
layout(location = 14) in vec3 a_MorphNormal1;
vec3 MorphedPosition() { return a_Position + i_Morph.x * a_MorphPosition0 + i_Morph.y * a_MorphPosition1; }
vec3 MorphedNormal() {
  vec3 n = a_Normal + i_Morph.x * a_MorphNormal0 + i_Morph.y * a_MorphNormal1;
  return dot(n, n) > 1e-12 ? normalize(n) : a_Normal;
}
#else
vec3 MorphedPosition() { return a_Position; }
vec3 MorphedNormal() { return a_Normal; }
#endif
