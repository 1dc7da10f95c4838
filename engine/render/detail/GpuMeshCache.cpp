#include "engine/render/detail/GpuMeshCache.h"

#include <epoxy/gl.h>

#include "engine/render/MeshData.h"
#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine::detail {

namespace {
// Frames a mesh may go undrawn before its GL copy is freed.
constexpr uint64_t UNUSED_FRAMES = 300;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : m_Entries) Release(entry);
}

void GpuMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vao);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  entry = {};
}

const GpuMeshCache::Entry& GpuMeshCache::Get(const MeshData& mesh, uint64_t frame) {
  Entry& entry = m_Entries[mesh.Id()];
  entry.lastUsed = frame;
  if (entry.vao && entry.version == mesh.Version()) return entry;
  if (!entry.vao) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    for (GLuint location = INSTANCE_FIRST_LOCATION; location < INSTANCE_FIRST_LOCATION + INSTANCE_LOCATIONS;
         ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  } else {
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  }
  std::vector<Vertex>& vertices = m_Vertices;
  vertices.resize(mesh.VertexCount());
  const bool colored = mesh.m_Colors.size() == mesh.VertexCount();
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const Vector3& p = mesh.m_Positions[i];
    const Vector3 n = i < mesh.m_Normals.size() ? mesh.m_Normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < mesh.m_UVs.size() ? mesh.m_UVs[i] : Vector2(0.0f);
    const Color c = colored ? mesh.m_Colors[i] : Color::White();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_Indices.size() * sizeof(uint32_t)),
               mesh.m_Indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.indexCount = static_cast<int32_t>(mesh.m_Indices.size());
  entry.version = mesh.Version();
  return entry;
}

void GpuMeshCache::Collect(uint64_t frame) {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    if (frame - it->second.lastUsed > UNUSED_FRAMES) {
      Release(it->second);
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Orvane::Engine::detail
