/*
 * Builds and edits triangle meshes held as parallel per-vertex arrays, with index triples and
 * named blend shapes that store offsets per vertex. Meshes can be merged with Append or morphed
 * into separate buffers with EvaluateBlendShapes. Finish fills in what is missing, turns triangles
 * to agree with their normals and computes the bounds; it has to run after positions, indices or
 * shapes change, since Append leaves the bounds and m_Version alone. Problem reports inconsistent
 * arrays without changing them.
 */
#include "engine/render/MeshData.h"

#include <atomic>

namespace Orvane::Engine {

namespace {
// Atomic, so meshes made on several threads at once still get different ids.
std::atomic<uint64_t> g_NextId{1};
}  // namespace

MeshData::MeshData() : m_Id(g_NextId++) {}

// A copy is a mesh of its own: it takes a fresh id, and m_Version is not carried over.
MeshData::MeshData(const MeshData& other)
    : m_Positions(other.m_Positions),
      m_Normals(other.m_Normals),
      m_UVs(other.m_UVs),
      m_Colors(other.m_Colors),
      m_Indices(other.m_Indices),
      m_BlendShapes(other.m_BlendShapes),
      m_Id(g_NextId++),
      m_BoundsCenter(other.m_BoundsCenter),
      m_BoundsRadius(other.m_BoundsRadius),
      m_BoundsExtents(other.m_BoundsExtents) {}

// Unlike the copy constructor, this keeps m_Id and raises m_Version: the same mesh with new
// contents.
MeshData& MeshData::operator=(const MeshData& other) {
  m_Positions = other.m_Positions;
  m_Normals = other.m_Normals;
  m_UVs = other.m_UVs;
  m_Colors = other.m_Colors;
  m_Indices = other.m_Indices;
  m_BlendShapes = other.m_BlendShapes;
  m_BoundsCenter = other.m_BoundsCenter;
  m_BoundsRadius = other.m_BoundsRadius;
  m_BoundsExtents = other.m_BoundsExtents;
  ++m_Version;
  return *this;
}

// Normals and UVs go on at the end, so this mesh must already have one of each per vertex, as
// Finish leaves it, or the new ones land on the wrong vertices.
void MeshData::Append(const MeshData& other, const Matrix4& transform, const Color& tint) {
  const uint32_t base = static_cast<uint32_t>(m_Positions.size());
  // The inverse transpose keeps normals square to their surfaces under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns the winding inside out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  const bool colored = !m_Colors.empty() || !other.m_Colors.empty() || tint != Color::White();
  // Earlier vertices get white, so that the colours pushed below line up with their positions.
  if (colored && m_Colors.size() < m_Positions.size()) m_Colors.resize(m_Positions.size(), Color::White());
  for (size_t i = 0; i < other.m_Positions.size(); ++i) {
    m_Positions.push_back(Vector3(transform * Vector4(other.m_Positions[i], 1.0f)));
    const Vector3 n = i < other.m_Normals.size() ? other.m_Normals[i] : Vector3(0, 1, 0);
    const Vector3 moved = normalMatrix * n;
    m_Normals.push_back(glm::length(moved) > 1e-12f ? glm::normalize(moved) : Vector3(0, 1, 0));
    m_UVs.push_back(i < other.m_UVs.size() ? other.m_UVs[i] : Vector2(0.0f));
    if (colored) {
      const Color c = i < other.m_Colors.size() ? other.m_Colors[i] : Color::White();
      m_Colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
  }
  for (size_t i = 0; i + 2 < other.m_Indices.size(); i += 3) {
    // With 4 vertices here before, the other's triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when
    // mirrored.
    const uint32_t a = base + other.m_Indices[i], b = base + other.m_Indices[i + 1], c = base + other.m_Indices[i + 2];
    m_Indices.insert(m_Indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
  }
  AppendBlendShapes(other, glm::mat3(transform), normalMatrix, base);
}

// Merges shapes by name so that each ends with base + added position offsets. base is passed in
// because m_Positions has already grown. Offsets use only the linear part, as a translation moves
// both ends of an offset alike.
void MeshData::AppendBlendShapes(const MeshData& other, const glm::mat3& linear, const glm::mat3& normalMatrix,
                                 size_t base) {
  const size_t added = other.m_Positions.size();
  // Shapes only this mesh has: nothing moves on the vertices just added.
  for (BlendShape& shape : m_BlendShapes) {
    if (other.BlendShapeIndex(shape.m_Name) >= 0) continue;
    shape.m_DeltaPositions.resize(base + added, Vector3(0.0f));
    if (!shape.m_DeltaNormals.empty()) shape.m_DeltaNormals.resize(base + added, Vector3(0.0f));
  }
  for (const BlendShape& from : other.m_BlendShapes) {
    int at = BlendShapeIndex(from.m_Name);
    if (at < 0) {
      at = static_cast<int>(m_BlendShapes.size());
      m_BlendShapes.push_back({from.m_Name, std::vector<Vector3>(base, Vector3(0.0f)), {}});
    }
    BlendShape& shape = m_BlendShapes[static_cast<size_t>(at)];
    // Pads or cuts to base first, so the offsets pushed next start at the first added vertex.
    shape.m_DeltaPositions.resize(base, Vector3(0.0f));
    for (size_t i = 0; i < added; ++i)
      shape.m_DeltaPositions.push_back(linear *
                                       (i < from.m_DeltaPositions.size() ? from.m_DeltaPositions[i] : Vector3(0.0f)));
    if (from.m_DeltaNormals.empty() && shape.m_DeltaNormals.empty()) continue;
    shape.m_DeltaNormals.resize(base, Vector3(0.0f));
    for (size_t i = 0; i < added; ++i) {
      // The offset of a normal is the moved morphed normal less the moved normal.
      const Vector3 n = i < other.m_Normals.size() ? other.m_Normals[i] : Vector3(0, 1, 0);
      const Vector3 d = i < from.m_DeltaNormals.size() ? from.m_DeltaNormals[i] : Vector3(0.0f);
      // With an identity matrix, n (0, 1, 0) and d (1, 0, 0) give about (0.707, 0.707, 0) less (0,
      // 1, 0), an offset of (0.707, -0.293, 0).
      const Vector3 moved = normalMatrix * n, movedMorph = normalMatrix * (n + d);
      const float a = glm::length(moved), b = glm::length(movedMorph);
      shape.m_DeltaNormals.push_back(a > 1e-12f && b > 1e-12f ? movedMorph / b - moved / a : Vector3(0.0f));
    }
  }
}

int MeshData::BlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < m_BlendShapes.size(); ++i)
    if (m_BlendShapes[i].m_Name == name) return static_cast<int>(i);
  return -1;
}

// Overwrites the outputs with the base mesh, then adds the weighted offsets shape by shape; shapes
// beyond weightCount count as zero.
void MeshData::EvaluateBlendShapes(const float* weights, size_t weightCount, std::vector<Vector3>& positions,
                                   std::vector<Vector3>* normals) const {
  positions = m_Positions;
  if (normals) *normals = m_Normals;
  for (size_t s = 0; s < m_BlendShapes.size() && s < weightCount; ++s) {
    // Weights are percentages: 50 adds half of a shape's offset.
    const float w = weights[s] * 0.01f;
    if (w == 0.0f) continue;
    const BlendShape& shape = m_BlendShapes[s];
    for (size_t i = 0; i < positions.size() && i < shape.m_DeltaPositions.size(); ++i)
      positions[i] += shape.m_DeltaPositions[i] * w;
    if (normals)
      for (size_t i = 0; i < normals->size() && i < shape.m_DeltaNormals.size(); ++i)
        (*normals)[i] += shape.m_DeltaNormals[i] * w;
  }
  // Summed offsets leave normals off unit length; one that cancels out becomes straight up instead
  // of dividing by zero.
  if (normals)
    for (Vector3& n : *normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
}

// Gives the first mismatch found, or an empty string. Empty normals, UVs or colours pass, and
// Finish makes up the first two; a shape's position offsets must match the vertex count exactly.
std::string MeshData::Problem() const {
  const size_t n = m_Positions.size();
  if (!m_Normals.empty() && m_Normals.size() != n) return "normals and positions differ in number";
  if (!m_UVs.empty() && m_UVs.size() != n) return "UVs and positions differ in number";
  if (!m_Colors.empty() && m_Colors.size() != n) return "colours and positions differ in number";
  if (m_Indices.size() % 3 != 0) return "the index count is not a multiple of 3";
  for (uint32_t index : m_Indices)
    if (index >= n) return "index " + std::to_string(index) + " is out of range (" + std::to_string(n) + " vertices)";
  for (const BlendShape& shape : m_BlendShapes) {
    if (shape.m_DeltaPositions.size() != n)
      return "blend shape \"" + shape.m_Name + "\" has " + std::to_string(shape.m_DeltaPositions.size()) +
             " position offsets for " + std::to_string(n) + " vertices";
    if (!shape.m_DeltaNormals.empty() && shape.m_DeltaNormals.size() != n)
      return "blend shape \"" + shape.m_Name + "\" has " + std::to_string(shape.m_DeltaNormals.size()) +
             " normal offsets for " + std::to_string(n) + " vertices";
  }
  return {};
}

void MeshData::Finish() {
  const size_t n = m_Positions.size();
  if (m_Normals.size() != n) {
    // Area-weighted face normals: a clockwise triangle's cross product points to its front.
    m_Normals.assign(n, Vector3(0.0f));
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
      const uint32_t a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
      if (a >= n || b >= n || c >= n) continue;
      // The cross product's length is twice the triangle's area, which gives the weighting.
      // Corners (0, 0, 0), (0, 1, 0), (1, 0, 0) yield (0, 0, -1).
      const Vector3 face = glm::cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
      m_Normals[a] += face, m_Normals[b] += face, m_Normals[c] += face;
    }
    for (Vector3& normal : m_Normals) normal = glm::length(normal) > 1e-12f ? glm::normalize(normal) : Vector3(0, 1, 0);
  } else {
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
      const uint32_t a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
      if (a >= n || b >= n || c >= n) continue;
      const Vector3 face = glm::cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
      // Supplied normals decide the front: a triangle facing against their sum has two corners
      // swapped. One without area gives 0 and stays as it is.
      if (glm::dot(face, m_Normals[a] + m_Normals[b] + m_Normals[c]) < 0.0f)
        std::swap(m_Indices[i + 1], m_Indices[i + 2]);
    }
  }
  if (m_UVs.size() != n) m_UVs.resize(n, Vector2(0.0f));
  if (!m_Colors.empty() && m_Colors.size() != n) m_Colors.resize(n, Color::White());

  Vector3 low(0.0f), high(0.0f);
  // Starting from a real vertex keeps the origin from stretching the box; with no vertices the
  // bounds stay zero.
  if (n > 0) low = high = m_Positions[0];
  for (const Vector3& p : m_Positions) low = glm::min(low, p), high = glm::max(high, p);
  m_BoundsCenter = (low + high) * 0.5f;
  m_BoundsRadius = 0.0f;
  float morphReach = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // Each shape at most moves a vertex by its own offset: the sum bounds every mix.
    float reach = glm::length(m_Positions[i] - m_BoundsCenter), moved = 0.0f;
    for (const BlendShape& shape : m_BlendShapes)
      if (i < shape.m_DeltaPositions.size()) moved += glm::length(shape.m_DeltaPositions[i]);
    m_BoundsRadius = std::max(m_BoundsRadius, reach + moved);
    morphReach = std::max(morphReach, moved);
  }
  // A half size of (1, 2, 1) with a vertex whose offset lengths add up to 0.5 becomes (1.5, 2.5,
  // 1.5).
  m_BoundsExtents = (high - low) * 0.5f + Vector3(morphReach);
  ++m_Version;
}

}  // namespace Orvane::Engine
