#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine::detail {

// What each instance of an instanced mesh draw carries (MeshInput.glsl reads it).
struct InstanceData {
  Matrix4 model;
  Vector4 color;   // _BaseColor
  Vector4 params;  // x: _Percent
  Vector4 morph;   // blend shape weights 0..1 (the morph path)
};

constexpr unsigned INSTANCE_FIRST_LOCATION = 4;
// The model matrix takes four locations, colour, params and morph weights one each.
constexpr unsigned INSTANCE_LOCATIONS = 7;
// The morph path's vertex inputs, after the instance's: a position and a normal offset for each
// blend shape drawn.
constexpr unsigned MORPH_FIRST_LOCATION = INSTANCE_FIRST_LOCATION + INSTANCE_LOCATIONS;

}  // namespace Orvane::Engine::detail
