#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

class Collider;

// What a ray or shape cast hit. `m_Collider` is valid for the call that returned the hit only.
struct RaycastHit {
  Collider* m_Collider = nullptr;
  // For shape casts: the first point of contact on the surface that was hit.
  Vector3 m_Point{0.0f};
  // Surface normal at the hit, facing the caster.
  Vector3 m_Normal{0.0f};
  // Along the cast direction, from the origin to the hit (for shape casts, how far the shape travelled).
  float m_Distance = 0.0f;
};

}  // namespace Orvane::Engine
