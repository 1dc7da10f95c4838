// Vertex and per-instance inputs of the mesh shaders.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
// Merged draws (several meshes in one call): the instance slot of each vertex. Instanced draws
// leave it off, so it reads 0 and the slot comes from the instance's number.
layout(location = 4) in float a_Slot;

// Every instance of the frame, eight texels each and 256 to a row: the model matrix's four
// columns, _BaseColor, params (x: _Percent, y: _Rim, z: _Emission), _BackColor and the blend
// shape weights. These material values come per instance, never as uniforms.
uniform highp sampler2D u_Instances;
// The slot of this draw's first instance.
uniform int u_InstanceBase;

mat4 i_Model;
vec4 i_Color;      // _BaseColor
vec4 i_Params;     // x: _Percent, y: _Rim, z: _Emission
vec4 i_BackColor;  // _BackColor
vec4 i_Morph;      // blend shape weights 0..1

vec4 InstanceTexel(int slot, int texel) {
  return texelFetch(u_Instances, ivec2((slot % 256) * 8 + texel, slot / 256), 0);
}

// Reads this vertex's instance into the i_ values: the first thing every mesh shader does.
void ReadInstance() {
  int slot = u_InstanceBase + gl_InstanceID + int(a_Slot + 0.5);
  i_Model = mat4(InstanceTexel(slot, 0), InstanceTexel(slot, 1), InstanceTexel(slot, 2), InstanceTexel(slot, 3));
  i_Color = InstanceTexel(slot, 4);
  i_Params = InstanceTexel(slot, 5);
  i_BackColor = InstanceTexel(slot, 6);
#ifdef ORVANE_MORPH
  i_Morph = InstanceTexel(slot, 7);
#else
  i_Morph = vec4(0.0);
#endif
}

// The morph path (meshes with blend shapes): two shapes' offsets per vertex, mixed in by the
// instance's weights (0..1). Every mesh shader reads its vertex through these two functions.
#ifdef ORVANE_MORPH
layout(location = 5) in vec3 a_MorphPosition0;
layout(location = 6) in vec3 a_MorphNormal0;
layout(location = 7) in vec3 a_MorphPosition1;
layout(location = 8) in vec3 a_MorphNormal1;
vec3 MorphedPosition() { return a_Position + i_Morph.x * a_MorphPosition0 + i_Morph.y * a_MorphPosition1; }
vec3 MorphedNormal() {
  vec3 n = a_Normal + i_Morph.x * a_MorphNormal0 + i_Morph.y * a_MorphNormal1;
  return dot(n, n) > 1e-12 ? normalize(n) : a_Normal;
}
#else
vec3 MorphedPosition() { return a_Position; }
vec3 MorphedNormal() { return a_Normal; }
#endif
