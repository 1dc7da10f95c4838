#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine {
class MeshData;
}

namespace Orvane::Engine::detail {

// GL copies of meshes, keyed by the mesh's id and re-uploaded when its version changes. A mesh
// with blend shapes also gets a buffer of their offsets (a position and a normal offset per
// vertex and shape, for the first MAX_GPU_BLEND_SHAPES shapes) read by the morph variants of
// the shaders from MORPH_FIRST_LOCATION on. A mesh small enough to be merged with others into
// one draw keeps its vertices in the GPU's layout on the CPU too, for the renderer to copy.
// Points locations 0 to 3 of the bound vertex array at MeshVertex fields of the bound array
// buffer, `stride` bytes apart.
void PointMeshVertex(size_t stride);

class GpuMeshCache {
 public:
  struct Entry {
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0, morphBuffer = 0;
    // Blend shapes uploaded (0 for none).
    uint32_t morphShapes = 0;
    int32_t indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    // Meshes of at most MERGE_MAX_VERTICES vertices and no blend shapes; empty for others.
    std::vector<MeshVertex> vertices;
  };
  static constexpr size_t MERGE_MAX_VERTICES = 1024;

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The mesh's copy, uploaded now if it is new or changed; `bound` is set when the upload bound
  // a vertex array and buffers.
  const Entry& Get(const MeshData& mesh, uint64_t frame, bool& bound);
  // Frees meshes not drawn for a while: their MeshData may be gone, and ids never come back.
  void Collect(uint64_t frame);
  size_t Size() const { return m_Entries.size(); }

 private:
  static void Release(Entry& entry);
  void UploadMorphs(const MeshData& mesh, Entry& entry);

  std::unordered_map<uint64_t, Entry> m_Entries;
  // The vertices of the mesh being uploaded, kept for the next upload.
  std::vector<MeshVertex> m_Vertices;
  std::vector<float> m_Morphs;
};

}  // namespace Orvane::Engine::detail
