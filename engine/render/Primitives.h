#pragma once

#include "engine/render/MeshData.h"

namespace Orvane::Engine {

// Builders of the basic shapes, centred on the origin, y up. Round shapes take a number of
// segments around (at least 3); spheres and capsules use half as many rings.
class Primitives {
 public:
  static MeshData Box(const Vector3& size);
  static MeshData Sphere(float radius, int segments = 24);
  // Along y, `height` tall, with flat caps.
  static MeshData Cylinder(float radius, float height, int segments = 24);
  // Along y; `height` is the whole length, caps included (at least 2 x radius).
  static MeshData Capsule(float radius, float height, int segments = 24);
  // In the xz plane facing +y, `subdivisions` cells along each side.
  static MeshData Plane(float sizeX, float sizeZ, int subdivisions = 1);
  // In the xy plane facing -z: seen the right way round by a camera looking along +z.
  static MeshData Quad(float sizeX, float sizeY);
};

}  // namespace Orvane::Engine
