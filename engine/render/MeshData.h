#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Triangle geometry on the CPU: what primitives, model files and the track ribbon build and the
// renderer uploads. Front faces wind clockwise seen from the front (from outside the solid);
// colours, when present, multiply the material's colour per vertex.
class MeshData {
 public:
  MeshData();
  MeshData(const MeshData& other);
  MeshData& operator=(const MeshData& other);

  std::vector<Vector3> m_Positions;
  std::vector<Vector3> m_Normals;
  std::vector<Vector2> m_UVs;
  // Empty for white everywhere.
  std::vector<Color> m_Colors;
  std::vector<uint32_t> m_Indices;

  // Adds `other` moved by `transform` and tinted by `tint`.
  void Append(const MeshData& other, const Matrix4& transform, const Color& tint = Color::White());
  // Fills in what is missing (flat normals from the winding, zero UVs), turns triangles whose
  // winding disagrees with their normals, updates the bounds and marks the mesh changed. Call
  // after building or editing the arrays.
  void Finish();
  // Why the arrays do not form a mesh (lengths that differ, indices out of range), or empty.
  std::string Problem() const;

  size_t VertexCount() const { return m_Positions.size(); }
  size_t TriangleCount() const { return m_Indices.size() / 3; }
  // Sphere around every vertex, in the mesh's own space.
  const Vector3& BoundsCenter() const { return m_BoundsCenter; }
  float BoundsRadius() const { return m_BoundsRadius; }

  // Unique for the process's life (unlike an address); with Version() it keys GPU copies.
  uint64_t Id() const { return m_Id; }
  uint64_t Version() const { return m_Version; }

 private:
  uint64_t m_Id;
  uint64_t m_Version = 1;
  Vector3 m_BoundsCenter{0.0f};
  float m_BoundsRadius = 0.0f;
};

}  // namespace Orvane::Engine
