#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Orvane::Engine {
class MeshData;
}

namespace Orvane::Engine::detail {

// GL copies of meshes, keyed by the mesh's id and re-uploaded when its version changes. Each
// vertex array also reads per-instance attributes from the renderer's instance buffer
// (locations 4 to 10); the renderer points those at each batch's range before drawing. A mesh
// with blend shapes also gets a buffer of their offsets (a position and a normal offset per
// vertex and shape, for the first MAX_GPU_BLEND_SHAPES shapes) read by the morph variants of
// the shaders from MORPH_FIRST_LOCATION on.
class GpuMeshCache {
 public:
  struct Entry {
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0, morphBuffer = 0;
    // Blend shapes uploaded (0 for none).
    uint32_t morphShapes = 0;
    int32_t indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };

  explicit GpuMeshCache(uint32_t instanceBuffer) : m_InstanceBuffer(instanceBuffer) {}
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const Entry& Get(const MeshData& mesh, uint64_t frame);
  // Frees meshes not drawn for a while: their MeshData may be gone, and ids never come back.
  void Collect(uint64_t frame);
  size_t Size() const { return m_Entries.size(); }

 private:
  static void Release(Entry& entry);
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
  };
  void UploadMorphs(const MeshData& mesh, Entry& entry);

  uint32_t m_InstanceBuffer;
  std::unordered_map<uint64_t, Entry> m_Entries;
  // The vertices of the mesh being uploaded, kept for the next upload.
  std::vector<Vertex> m_Vertices;
  std::vector<float> m_Morphs;
};

}  // namespace Orvane::Engine::detail
