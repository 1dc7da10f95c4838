#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Orvane::Engine::detail {

// What each instance of a mesh draw carries. The frame's instances go into one float texture,
// INSTANCE_TEXELS texels each, INSTANCES_PER_ROW to a row, which MeshInput.glsl reads by the
// draw's first slot (u_InstanceBase) plus the instance's number, or, in a merged draw, by the
// slot each vertex carries: no vertex attribute is pointed anew from draw to draw.
//
// Besides the pose, the material values listed here travel per instance (a renderer's property
// block overriding its material's, the material's overriding the default), so renderers whose
// materials differ only in them still draw together.
struct InstanceData {
  Matrix4 model;
  Vector4 color;      // _BaseColor
  Vector4 params;     // x: _Percent, y: _Rim, z: _Emission
  Vector4 backColor;  // _BackColor
  Vector4 morph;      // blend shape weights 0..1 (the morph path)
};

// The per-instance material values and what they are when nothing sets them.
struct InstanceValues {
  Vector4 color{1.0f};
  Vector4 params{1.0f, 0.2f, 0.0f, 0.0f};
  Vector4 backColor{0.1f, 0.1f, 0.1f, 0.8f};
};

constexpr int INSTANCE_TEXELS = static_cast<int>(sizeof(InstanceData) / sizeof(Vector4));
constexpr int INSTANCES_PER_ROW = 256;
constexpr int INSTANCE_TEXTURE_WIDTH = INSTANCE_TEXELS * INSTANCES_PER_ROW;
// The texture unit the instance texture stays on; materials' samplers take the units below it.
constexpr int INSTANCE_UNIT = 7;

// A mesh vertex as the GPU reads it (locations 0 to 3).
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

// A vertex of a merged draw: a mesh's vertex and the instance slot it is drawn with (location 4,
// read as 0 by the instanced draws, whose vertex arrays leave it off).
struct MergedVertex {
  MeshVertex vertex;
  float slot;
};
constexpr unsigned SLOT_LOCATION = 4;
// The morph path's vertex inputs: a position and a normal offset for each blend shape drawn.
constexpr unsigned MORPH_FIRST_LOCATION = 5;

}  // namespace Orvane::Engine::detail
