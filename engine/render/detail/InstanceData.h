#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine::detail {

// What each instance of an instanced mesh draw carries (MeshInput.glsl reads it).
struct InstanceData {
  Matrix4 model;
  Vector4 color;   // _BaseColor
  Vector4 params;  // x: _Percent
};

constexpr unsigned INSTANCE_FIRST_LOCATION = 4;
// The model matrix takes four locations, colour and params one each.
constexpr unsigned INSTANCE_LOCATIONS = 6;

}  // namespace Orvane::Engine::detail
