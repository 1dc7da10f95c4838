/*
 * Builds each shape by sampling a position and a normal over a grid of u, v, with discs added for
 * flat caps. The helpers append to a MeshData and offset their indices by the vertices already
 * there, so one mesh can hold several parts. They wind triangles without regard to which way the
 * surface faces, so each builder must call Finish() once its last part is in.
 */
#include "engine/render/Primitives.h"

namespace Orvane::Engine {

namespace {
void AddVertex(MeshData& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
  mesh.m_Positions.push_back(position);
  mesh.m_Normals.push_back(normal);
  mesh.m_UVs.push_back(uv);
}

// A (rows + 1) x (columns + 1) vertex grid from `point(u, v)` with u, v in [0, 1], two
// triangles per cell; Finish() turns each one to face along its normals.
template <class F>
void AddGrid(MeshData& mesh, int columns, int rows, F&& point) {
  // Both counts must be at least 1, since u and v are divided by them. On round shapes the first
  // and last columns share positions but keep u = 0 and u = 1, so the texture does not run
  // backwards across the seam.
  const uint32_t base = static_cast<uint32_t>(mesh.m_Positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      const Vector2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
      Vector3 position, normal;
      point(uv.x, uv.y, position, normal);
      AddVertex(mesh, position, normal, uv);
    }
  const uint32_t stride = static_cast<uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // With 2 columns the stride is 3, so the second cell of the first row has i = base + 1 and
      // gives triangles (1, 4, 2) and (2, 4, 5), counted from base.
      const uint32_t i = base + r * stride + c;
      mesh.m_Indices.insert(mesh.m_Indices.end(), {i, i + stride, i + 1, i + 1, i + stride, i + stride + 1});
    }
}

// `facing` sets only the normal's sign. The rim has segments + 1 vertices, the last on top of the
// first, so the final triangle's centre + 2 + i still exists.
void AddDisc(MeshData& mesh, float radius, float y, float facing, int segments) {
  const uint32_t centre = static_cast<uint32_t>(mesh.m_Positions.size());
  AddVertex(mesh, Vector3(0, y, 0), Vector3(0, facing, 0), Vector2(0.5f));
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * Math::PI * i / segments;
    AddVertex(mesh, Vector3(std::cos(a) * radius, y, std::sin(a) * radius), Vector3(0, facing, 0),
              Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
  }
  for (int i = 0; i < segments; ++i)
    mesh.m_Indices.insert(mesh.m_Indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

// v runs from the bottom pole at 0, through the equator at 0.5, to the top pole at 1. The result
// has length 1, so it serves as the normal too.
Vector3 OnSphere(float u, float v) {
  const float around = 2.0f * Math::PI * u, down = Math::PI * (1.0f - v);
  return {std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around)};
}
}  // namespace

MeshData Primitives::Box(const Vector3& size) {
  MeshData mesh;
  const Vector3 h = size * 0.5f;
  // Each face gets its own four vertices, 24 in all, because corners shared between faces could
  // not hold a separate normal for each.
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vector3 normal(0.0f);
      normal[axis] = side;
      const int a = (axis + 1) % 3, b = (axis + 2) % 3;
      AddGrid(mesh, 1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        p[axis] = side * h[axis];
        p[a] = (u * 2.0f - 1.0f) * h[a];
        p[b] = (v * 2.0f - 1.0f) * h[b];
        n = normal;
      });
    }
  mesh.Finish();
  return mesh;
}

MeshData Primitives::Sphere(float radius, int segments) {
  segments = std::max(3, segments);
  MeshData mesh;
  AddGrid(mesh, segments, std::max(2, segments / 2), [&](float u, float v, Vector3& p, Vector3& n) {
    n = OnSphere(u, v);
    p = n * radius;
  });
  mesh.Finish();
  return mesh;
}

// The side and the caps have separate rim vertices: the side's normals point outwards and the
// caps' along y, which keeps the edge sharp.
MeshData Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  MeshData mesh;
  const float h = height * 0.5f;
  AddGrid(mesh, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
    const float a = 2.0f * Math::PI * u;
    n = Vector3(std::cos(a), 0.0f, std::sin(a));
    p = Vector3(n.x * radius, (v * 2.0f - 1.0f) * h, n.z * radius);
  });
  AddDisc(mesh, radius, h, 1.0f, segments);
  AddDisc(mesh, radius, -h, -1.0f, segments);
  mesh.Finish();
  return mesh;
}

MeshData Primitives::Capsule(float radius, float height, int segments) {
  // A multiple of 4 puts a ring of the sphere exactly on its equator.
  segments = std::max(4, (segments + 3) / 4 * 4);
  MeshData mesh;
  // Half the length between the two hemispheres: height 3 and radius 0.5 give 1. A height under
  // twice the radius gives 0, leaving a plain sphere.
  const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  const int rings = segments / 2, equator = segments / 4;
  // A sphere split at its equator ring, which is doubled, the halves pushed apart.
  AddGrid(mesh, segments, rings + 1, [&](float u, float v, Vector3& p, Vector3& n) {
    // Recovers the whole row number from v. With 24 segments there are 12 rings and the equator is
    // row 6: rows 6 and 7 both sample sphereV = 6 / 12, one moved down and the other up, and the
    // cells between them form the straight wall.
    const int row = static_cast<int>(std::lround(v * (rings + 1)));
    const float sphereV = static_cast<float>(row <= equator ? row : row - 1) / rings;
    n = OnSphere(u, sphereV);
    p = n * radius + Vector3(0.0f, row <= equator ? -straight : straight, 0.0f);
  });
  mesh.Finish();
  return mesh;
}

MeshData Primitives::Plane(float sizeX, float sizeZ, int subdivisions) {
  // At least one cell, which also avoids dividing by zero in AddGrid. With 4 subdivisions the grid
  // has 5 x 5 = 25 vertices.
  subdivisions = std::max(1, subdivisions);
  MeshData mesh;
  AddGrid(mesh, subdivisions, subdivisions, [&](float u, float v, Vector3& p, Vector3& n) {
    p = Vector3((u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ);
    n = Vector3(0, 1, 0);
  });
  mesh.Finish();
  return mesh;
}

MeshData Primitives::Quad(float sizeX, float sizeY) {
  MeshData mesh;
  AddGrid(mesh, 1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
    p = Vector3((u - 0.5f) * sizeX, (v - 0.5f) * sizeY, 0.0f);
    n = Vector3(0, 0, -1);
  });
  mesh.Finish();
  return mesh;
}

}  // namespace Orvane::Engine
