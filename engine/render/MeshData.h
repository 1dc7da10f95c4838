#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// Triangle geometry on the CPU: what primitives, model files and the track ribbon build and the
// renderer uploads. Front faces wind clockwise seen from the front (from outside the solid);
// colours, when present, multiply the material's colour per vertex.
//
// Blend shapes (morph targets) are named offsets of every vertex's position and normal; a
// renderer mixes them in by its weights (0 to 100 each) as it draws. The first
// MAX_GPU_BLEND_SHAPES shapes are drawn; more are kept as data.
class MeshData {
 public:
  static constexpr size_t MAX_GPU_BLEND_SHAPES = 2;

  struct BlendShape {
    std::string m_Name;
    // One offset per vertex at full weight (100); normal offsets may be left empty (no change).
    std::vector<Vector3> m_DeltaPositions;
    std::vector<Vector3> m_DeltaNormals;
  };

  MeshData();
  MeshData(const MeshData& other);
  MeshData& operator=(const MeshData& other);

  std::vector<Vector3> m_Positions;
  std::vector<Vector3> m_Normals;
  std::vector<Vector2> m_UVs;
  // Empty for white everywhere.
  std::vector<Color> m_Colors;
  std::vector<uint32_t> m_Indices;
  std::vector<BlendShape> m_BlendShapes;

  // Adds `other` moved by `transform` and tinted by `tint`. Blend shapes are matched by name:
  // a shape that only one side has gets zero offsets on the other side's vertices.
  void Append(const MeshData& other, const Matrix4& transform, const Color& tint = Color::White());
  // Fills in what is missing (flat normals from the winding, zero UVs), turns triangles whose
  // winding disagrees with their normals, updates the bounds and marks the mesh changed. Call
  // after building or editing the arrays.
  void Finish();
  // Why the arrays do not form a mesh (lengths that differ, indices out of range, a blend
  // shape of another vertex count), or empty.
  std::string Problem() const;

  bool HasBlendShapes() const { return !m_BlendShapes.empty(); }
  // Index of the shape called `name`, or -1.
  int BlendShapeIndex(std::string_view name) const;
  // The positions (and normals, when asked) with the shapes mixed in by `weights` (0 to 100, one
  // per shape; missing ones count as 0): what the morph path draws, on the CPU.
  void EvaluateBlendShapes(const float* weights, size_t weightCount, std::vector<Vector3>& positions,
                           std::vector<Vector3>* normals = nullptr) const;

  size_t VertexCount() const { return m_Positions.size(); }
  size_t TriangleCount() const { return m_Indices.size() / 3; }
  // Sphere around every vertex, in the mesh's own space; with blend shapes, around every vertex
  // at any mix of weights from 0 to 100.
  const Vector3& BoundsCenter() const { return m_BoundsCenter; }
  float BoundsRadius() const { return m_BoundsRadius; }
  // Half the size of the box round every vertex (and every mix of shapes), about the centre.
  const Vector3& BoundsExtents() const { return m_BoundsExtents; }

  // Unique for the process's life (unlike an address); with Version() it keys GPU copies.
  uint64_t Id() const { return m_Id; }
  uint64_t Version() const { return m_Version; }

 private:
  // The shapes of `other`, whose vertices were just added from `base` on.
  void AppendBlendShapes(const MeshData& other, const glm::mat3& linear, const glm::mat3& normalMatrix, size_t base);

  uint64_t m_Id;
  uint64_t m_Version = 1;
  Vector3 m_BoundsCenter{0.0f};
  float m_BoundsRadius = 0.0f;
  Vector3 m_BoundsExtents{0.0f};
};

}  // namespace Orvane::Engine
