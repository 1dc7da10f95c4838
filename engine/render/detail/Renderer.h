#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderStats.h"
#include "engine/render/detail/CameraView.h"
#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine {
class Camera;
class MeshData;
class RenderTexture;
class SplineRibbon;
struct MaterialPropertyBlock;
}  // namespace Orvane::Engine

namespace Orvane::Engine::detail {

class GpuMeshCache;
class OverlayPass;
class ParticlePass;
class ShaderLibrary;
class ShaderProgram;
class TextPass;
class TextureCache;

// The forward renderer. Each frame: cameras that draw into render textures first (those whose
// picture something on screen shows, or that always draw), then the window's, each in
// increasing depth; per camera the sky, opaque meshes batched by mesh,
// material and overrides (one instanced call per batch), transparent meshes farthest first,
// text labels, particles, then the overlay's layers bound to that camera or seen by it; after
// every camera, the overlay's screen layers over the window. The window's picture is drawn
// into an off-screen (multisampled) framebuffer, resolved into an image that stays readable
// for screenshots, and copied to the back buffer.
//
// Everything a frame builds (the batches, their lookup table, the instance data, the sort
// orders) lives in containers kept from frame to frame and cleared, with room made at the
// start: a steady frame allocates nothing.
class Renderer {
 public:
  struct Config {
    std::filesystem::path shaderFolder;
    std::filesystem::path fontRegular;
    std::filesystem::path fontBold;
    int msaa = 4;
  };

  explicit Renderer(const Config& config);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Size of the window's drawable area in pixels.
  void Resize(int width, int height);
  // `overWindow`, when given, is raised once the window's picture is complete (after the
  // overlay's screen layers) with that picture's framebuffer bound and its size in pixels, so
  // what its listeners draw shows in the window and in screenshots.
  void RenderFrame(RenderStats& stats, const Signal<int, int>* overWindow = nullptr);
  // The last frame, RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba, int& width, int& height);

 private:
  struct BatchKey {
    uint64_t mesh;
    const Material* material;
    uint64_t overrides;
    // An opaque material drawn faded, with the blended ones.
    bool seeThrough;
    bool operator==(const BatchKey&) const = default;
  };
  struct Batch {
    BatchKey key;
    const MeshData* mesh = nullptr;
    const Material* material = nullptr;
    ShaderProgram* program = nullptr;
    const MaterialPropertyBlock* overrides = nullptr;
    bool blended = false;
    uint32_t count = 0;
    // Where its instances start in m_InstanceUpload, and how many are placed there so far.
    size_t firstInstance = 0;
    uint32_t placed = 0;
    float farthest = 0.0f;
  };
  // One renderer a camera sees, before it is placed with its batch's others.
  struct Seen {
    uint32_t batch;
    float depth;
    InstanceData instance;
  };
  // One slot of the open-addressing table from batch keys to batches; a slot is taken when its
  // stamp is this camera's.
  struct BatchSlot {
    BatchKey key{0, nullptr, 0, false};
    uint32_t batch = 0;
    uint32_t stamp = 0;
  };

  // The render textures that renderers seen by the window's cameras show this frame.
  void FindShownTextures();
  bool IsShown(const RenderTexture* texture) const;
  void CreateWindowTargets();
  void ReleaseWindowTargets();
  void RenderCamera(Camera& camera, uint32_t framebuffer, int targetWidth, int targetHeight, RenderStats& stats);
  void UploadFrameUniforms(const CameraView& view);
  void Clear(Camera& camera, RenderStats& stats);
  void DrawSky(RenderStats& stats);
  void CollectBatches(const CameraView& view, RenderStats& stats);
  // The batch of `key`, made (from the renderer's mesh, material and overrides) if new.
  uint32_t FindBatch(const BatchKey& key, const MeshData* mesh, const Material* material,
                     const MaterialPropertyBlock& block);
  void GrowBatchTable();
  // Puts the seen renderers into m_InstanceUpload batch by batch, in draw order, the blended
  // ones of each batch farthest first.
  void PlaceInstances();
  void DrawBatch(const Batch& batch, RenderStats& stats);
  void ApplyMaterial(const ShaderProgram& program, const Material& material, const MaterialPropertyBlock* overrides,
                     RenderStats& stats);

  Config m_Config;
  std::unique_ptr<ShaderLibrary> m_Shaders;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<GpuMeshCache> m_Meshes;
  std::unique_ptr<TextPass> m_Text;
  std::unique_ptr<ParticlePass> m_Particles;
  std::unique_ptr<OverlayPass> m_Overlay;
  Material m_DefaultMaterial;

  int m_Width = 1, m_Height = 1;
  uint32_t m_SceneFramebuffer = 0, m_SceneColor = 0, m_SceneDepth = 0;
  uint32_t m_ResolveFramebuffer = 0, m_ResolveColor = 0, m_ResolveDepth = 0;
  uint32_t m_FrameUniforms = 0, m_InstanceBuffer = 0, m_SkyVao = 0;
  size_t m_InstanceCapacity = 0;
  uint64_t m_Frame = 0;
  uint64_t m_AssetEpoch = 0;
  bool m_HasFrame = false;

  std::vector<Camera*> m_Cameras;
  std::vector<const RenderTexture*> m_ShownTextures;
  std::vector<SplineRibbon*> m_Ribbons;
  std::vector<Batch> m_Batches;
  std::vector<BatchSlot> m_BatchTable;
  uint32_t m_BatchStamp = 0;
  std::vector<Seen> m_Seen;
  std::vector<uint32_t> m_Order;
  std::vector<InstanceData> m_InstanceUpload;
  std::vector<float> m_InstanceDepths;
  std::vector<uint32_t> m_DepthOrder;
  std::vector<InstanceData> m_DepthSorted;
};

}  // namespace Orvane::Engine::detail
