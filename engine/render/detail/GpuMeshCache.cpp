/*
 * Keeps a vertex array and buffers in GL for each mesh id and brings them up to date lazily. Get
 * is asked for a mesh at draw time: it stamps the entry with the frame, returns it at once when
 * the version matches, and otherwise packs the mesh's separate arrays into interleaved vertices
 * and uploads them, with UploadMorphs adding the blend shape offsets while the same vertex array
 * is bound. Collect compares those stamps with the current frame and frees entries left undrawn.
 * The packing buffers are shared between uploads, so only one mesh is packed at a time.
 */
#include "engine/render/detail/GpuMeshCache.h"

#include <epoxy/gl.h>

#include "engine/render/MeshData.h"
#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine::detail {

namespace {
// Frames a mesh may go undrawn before its GL copy is freed.
constexpr uint64_t UNUSED_FRAMES = 300;

// Values outside 0..1 are clamped before the cast and the rest rounded to nearest: 0.5 becomes
// 127.5 and then 128, 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Each pointer call records the array buffer bound at that moment in the bound vertex array, so
// both must be bound beforehand. The colour's bytes are normalised: 255 reaches the shader as 1.0.
void PointMeshVertex(size_t stride) {
  const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  const auto size = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, size, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, size, at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, size, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, size, at(offsetof(MeshVertex, color)));
}

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : m_Entries) Release(entry);
}

// GL ignores the name 0 on deletion, and resetting the entry leaves no stale names behind for a
// later Get.
void GpuMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vao);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  if (entry.morphBuffer) glDeleteBuffers(1, &entry.morphBuffer);
  entry = {};
}

// The reference outlives later Get calls, since an unordered_map does not move its elements when
// it grows, but it ends when Collect erases the entry.
const GpuMeshCache::Entry& GpuMeshCache::Get(const MeshData& mesh, uint64_t frame, bool& bound) {
  Entry& entry = m_Entries[mesh.Id()];
  // Stamped before the early return, so a mesh that is drawn but never changes does not age toward
  // Collect.
  entry.lastUsed = frame;
  if (entry.vao && entry.version == mesh.Version()) return entry;
  bound = true;
  if (!entry.vao) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glEnableVertexAttribArray(0);
    PointMeshVertex(sizeof(MeshVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  } else {
    // The index buffer binding belongs to the vertex array, while the array buffer binding is
    // global and is made below for both branches.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  }
  std::vector<MeshVertex>& vertices = m_Vertices;
  vertices.resize(mesh.VertexCount());
  // Colours count only when there is one per vertex; otherwise the whole mesh is white. Missing
  // normals and UVs are instead filled in vertex by vertex.
  const bool colored = mesh.m_Colors.size() == mesh.VertexCount();
  for (size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    const Vector3& p = mesh.m_Positions[i];
    const Vector3 n = i < mesh.m_Normals.size() ? mesh.m_Normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < mesh.m_UVs.size() ? mesh.m_UVs[i] : Vector2(0.0f);
    const Color c = colored ? mesh.m_Colors[i] : Color::White();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_Indices.size() * sizeof(uint32_t)),
               mesh.m_Indices.data(), GL_STATIC_DRAW);
  // Must run before the vertex array is unbound: it switches and points attributes in it.
  UploadMorphs(mesh, entry);
  glBindVertexArray(0);
  entry.indexCount = static_cast<int32_t>(mesh.m_Indices.size());
  entry.version = mesh.Version();
  // The CPU copy is what merged draws are built from. Clearing it matters when a mesh grows past
  // the limit or gains blend shapes after an earlier upload.
  if (vertices.size() <= MERGE_MAX_VERTICES && !mesh.HasBlendShapes())
    entry.vertices.assign(vertices.begin(), vertices.end());
  else
    entry.vertices.clear();
  return entry;
}

void GpuMeshCache::UploadMorphs(const MeshData& mesh, Entry& entry) {
  const uint32_t shapes = static_cast<uint32_t>(std::min(mesh.m_BlendShapes.size(), MeshData::MAX_GPU_BLEND_SHAPES));
  // Per vertex: for each shape slot drawn, its position offset and its normal offset.
  constexpr size_t FLOATS = MeshData::MAX_GPU_BLEND_SHAPES * 6;
  // Locations are switched off as well as on, because an earlier version of the mesh may have had
  // more shapes. With 2 shapes, locations 5 to 8 are on and the rest of the range is off.
  for (uint32_t location = MORPH_FIRST_LOCATION; location < MORPH_FIRST_LOCATION + 2 * MeshData::MAX_GPU_BLEND_SHAPES;
       ++location) {
    if (location < MORPH_FIRST_LOCATION + 2 * shapes)
      glEnableVertexAttribArray(location);
    else
      glDisableVertexAttribArray(location);
  }
  entry.morphShapes = shapes;
  if (shapes == 0) return;
  if (!entry.morphBuffer) glGenBuffers(1, &entry.morphBuffer);
  const size_t n = mesh.VertexCount();
  // Slots of shapes the mesh does not have stay zero, so the stride is the same for every mesh.
  m_Morphs.assign(n * FLOATS, 0.0f);
  for (uint32_t s = 0; s < shapes; ++s) {
    const MeshData::BlendShape& shape = mesh.m_BlendShapes[s];
    for (size_t i = 0; i < n; ++i) {
      // Six floats per shape, shapes side by side within a vertex: shape 1 of vertex 0 starts at
      // float 6.
      float* at = &m_Morphs[i * FLOATS + s * 6];
      const Vector3 p = i < shape.m_DeltaPositions.size() ? shape.m_DeltaPositions[i] : Vector3(0.0f);
      const Vector3 d = i < shape.m_DeltaNormals.size() ? shape.m_DeltaNormals[i] : Vector3(0.0f);
      at[0] = p.x, at[1] = p.y, at[2] = p.z, at[3] = d.x, at[4] = d.y, at[5] = d.z;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, entry.morphBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Morphs.size() * sizeof(float)), m_Morphs.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = static_cast<GLsizei>(FLOATS * sizeof(float));
  for (uint32_t s = 0; s < shapes; ++s) {
    glVertexAttribPointer(MORPH_FIRST_LOCATION + 2 * s, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(s * 6 * sizeof(float)));
    glVertexAttribPointer(MORPH_FIRST_LOCATION + 2 * s + 1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>((s * 6 + 3) * sizeof(float)));
  }
}

void GpuMeshCache::Collect(uint64_t frame) {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    // The subtraction is unsigned, so `frame` must not be smaller than a stamp given to Get. A
    // mesh last used in frame 100 is freed at frame 401, when the difference first exceeds 300.
    if (frame - it->second.lastUsed > UNUSED_FRAMES) {
      Release(it->second);
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Orvane::Engine::detail
