#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/render/detail/CameraView.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/InstanceData.h"

namespace Orvane::Engine {
class Camera;
class MeshData;
class MeshRenderer;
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
// increasing depth; per camera the sky, the opaque meshes, the transparent meshes farthest
// first, text labels, particles, then the overlay's layers bound to that camera or seen by it;
// after every camera, the overlay's screen layers over the window. The window's picture is
// drawn into an off-screen (multisampled) framebuffer of the quality's share of the window's
// size, resolved and stretched into an image of the window's size that stays readable for
// screenshots, and copied to the back buffer. At a share below one the overlay's screen layers
// over the window go onto the stretched image, at the window's own size.
//
// Meshes draw in batches, one per mesh and look: renderers whose materials differ only in the
// values that travel per instance ("_BaseColor", "_Percent") share a look, and each instance
// keeps its own values. An opaque batch of a small mesh is merged with the other small meshes
// of its look into one draw (their vertices copied into one stream, each with its instance's
// slot); others draw instanced. Draws go in the order program, look (textures included), so
// that the GL state changes as little as it can, and GlState skips what would set a state
// already there.
//
// Everything a frame builds (the batches, their lookup tables, the instance data, the merged
// vertices, the sort orders) lives in containers kept from frame to frame and cleared, with
// room made at the start: a steady frame allocates nothing.
class Renderer {
 public:
  struct Config {
    std::filesystem::path shaderFolder;
    RenderQuality quality;
    // Keeps the window's picture in an image of its own, readable after it was shown
    // (screenshots); without, frames are composed straight into the window's back buffer, a
    // copy of the whole window fewer, and ReadPixels has nothing to read.
    bool keepPicture = true;
  };

  explicit Renderer(const Config& config);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Size of the window's drawable area in pixels.
  void Resize(int width, int height);
  // Takes effect from the next frame.
  void SetQuality(const RenderQuality& quality);
  const RenderQuality& Quality() const { return m_Config.quality; }
  // Size of the 3D picture of the window in pixels.
  int SceneWidth() const { return m_SceneWidth; }
  int SceneHeight() const { return m_SceneHeight; }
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
    // The material's signature mixed with that of the renderer's overrides (and with
    // SEE_THROUGH for a faded opaque one).
    uint64_t look;
    bool operator==(const BatchKey&) const = default;
  };
  struct Batch {
    BatchKey key;
    const MeshData* mesh = nullptr;
    // The first renderer's: every material of the look sets the same uniforms.
    const Material* material = nullptr;
    ShaderProgram* program = nullptr;
    const MaterialPropertyBlock* overrides = nullptr;
    bool blended = false;
    // An opaque material drawn faded ("_Fade" below 1), with the blended ones.
    bool seeThrough = false;
    // Small enough to be copied into a merged draw.
    bool mergeable = false;
    uint32_t count = 0;
    // Opaque batches: where their instances start in m_InstanceUpload, and how many are placed
    // there so far.
    size_t firstInstance = 0;
    uint32_t placed = 0;
    // See-through batches: the depth of their farthest instance and the box on screen of all.
    float farthest = -1e30f;
    Vector4 screen{1e30f, 1e30f, -1e30f, -1e30f};
  };
  // Instances of one mesh side by side in m_InstanceUpload, drawn together.
  struct Piece {
    const MeshData* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t count = 0;
  };
  // One draw call with the program, material and blending of `batch`: one piece drawn
  // instanced, or several merged (their meshes' vertices copied into the merged stream).
  struct Draw {
    uint32_t batch = 0;
    uint32_t firstPiece = 0;
    uint32_t pieceCount = 0;
    bool merged = false;
    size_t firstIndex = 0, indexCount = 0;
  };
  // One renderer a camera sees, before it is placed with its batch's others.
  struct Seen {
    uint32_t batch;
    float depth;
    // Blended ones: the box its bounds cover on screen (normalised device coordinates), and the
    // run of draws it joined.
    Vector4 screen;
    uint32_t slot;
    InstanceData instance;
  };
  // Blended renderers drawn together: consecutive in the order farthest first, or moved up
  // past runs whose boxes on screen they do not touch (which they would cover just the same).
  // The renderers of a see-through batch (opaque ones fading) go as one block, at the place of
  // its farthest: the parts of a fading figure are not sorted among one another.
  struct Run {
    uint32_t batch = 0;
    // The look, and the mesh too when the run cannot be merged.
    uint64_t key = 0;
    Vector4 screen{0.0f};
    uint32_t first = 0, last = 0;  // Seen indices; members are linked through m_RunNext
    uint32_t count = 0;
    bool oneMesh = true;
  };
  // One slot of the open-addressing table from batch keys to batches; a slot is taken when its
  // stamp is this camera's.
  struct BatchSlot {
    BatchKey key{0, 0};
    uint32_t batch = 0;
    uint32_t stamp = 0;
  };
  // One slot of the frame's table of materials: what draws with them apart from the
  // per-instance values, and those values.
  struct LookSlot {
    const Material* material = nullptr;
    uint64_t signature = 0;
    InstanceValues values;
    uint32_t stamp = 0;
  };

  // The render textures that renderers seen by the window's cameras show this frame.
  void FindShownTextures();
  bool IsShown(const RenderTexture* texture) const;
  // Whether a camera after m_Cameras[index] in this frame's order clears and draws the same
  // part of the same texture.
  bool IsDrawnOver(const Camera& camera, size_t index) const;
  void CreateWindowTargets();
  void ReleaseWindowTargets();
  // `pixelScale`: target pixels per pixel of the size the camera's interface is laid out for.
  void RenderCamera(Camera& camera, uint32_t framebuffer, int targetWidth, int targetHeight, float pixelScale);
  // Copies the 3D picture into the window-sized image (resolving and stretching it).
  void ResolveScene();
  void UploadFrameUniforms(const CameraView& view);
  void Clear(Camera& camera);
  void DrawSky();
  void CollectBatches(const CameraView& view);
  // What `material` sets apart from the per-instance values (its signature) and those values,
  // found once a frame per material.
  const LookSlot& LookOf(const Material& material);
  void GrowLookTable();
  // The batch of `key`, made (from the renderer's mesh, material and overrides) if new.
  uint32_t FindBatch(const BatchKey& key, const MeshData* mesh, const Material* material,
                     const MaterialPropertyBlock& block, bool seeThrough);
  void GrowBatchTable();
  // Sorts the opaque batches into draw order (by program and look) and groups them into draws;
  // gives each opaque renderer its slot.
  void OrderOpaqueDraws();
  // Sorts the blended renderers farthest first, gathers them into runs and the runs into
  // draws; gives each its slot.
  void OrderBlendedDraws();
  // Whether a member of `run` covers any of `screen`.
  bool Touches(const Run& run, const Vector4& screen) const;
  // Puts the seen renderers into m_InstanceUpload at their slots.
  void PlaceInstances();
  // Copies the merged draws' meshes into m_MergedVertices and m_MergedIndices.
  void BuildMergedDraws();
  void UploadInstances();
  void DrawMeshes(const Draw& draw);
  // Program, textures and (when another look was set last) uniforms.
  void ApplyLook(ShaderProgram& program, const Material& material, const MaterialPropertyBlock* overrides,
                 uint64_t look);
  void ApplyBlend(const Material& material, bool seeThrough);
  void SetInstanceBase(ShaderProgram& program, int32_t base);
  // The mesh's GL copy (uploaded first if new), forgetting the bindings an upload made.
  const GpuMeshCache::Entry& GpuMesh(const MeshData& mesh);

  Config m_Config;
  RenderStats m_IdleStats;
  GlState m_Gl{m_IdleStats};
  std::unique_ptr<ShaderLibrary> m_Shaders;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<GpuMeshCache> m_Meshes;
  std::unique_ptr<TextPass> m_Text;
  std::unique_ptr<ParticlePass> m_Particles;
  std::unique_ptr<OverlayPass> m_Overlay;
  Material m_DefaultMaterial;

  int m_Width = 1, m_Height = 1;
  int m_SceneWidth = 1, m_SceneHeight = 1;
  // The window-sized image (with depth when the cameras draw straight into it).
  uint32_t m_PictureFramebuffer = 0, m_PictureColor = 0, m_PictureDepth = 0;
  // Where the window's cameras draw when that is not the picture: multisampled, or smaller.
  uint32_t m_SceneFramebuffer = 0, m_SceneColor = 0, m_SceneColorTexture = 0, m_SceneDepth = 0;
  // A multisampled scene smaller than the window is resolved here before it is stretched.
  uint32_t m_ResolveFramebuffer = 0, m_ResolveColor = 0;
  uint32_t m_FrameUniforms = 0, m_SkyVao = 0;
  uint32_t m_InstanceTexture = 0;
  int m_InstanceRows = 0;
  // Rows of the instance texture the frame's earlier cameras filled.
  int m_FrameInstanceRows = 0;
  // The first slot of this camera's instances.
  int32_t m_CameraSlot = 0;
  uint32_t m_MergedVao = 0, m_MergedVertexBuffer = 0, m_MergedIndexBuffer = 0;
  size_t m_MergedVertexBytes = 0, m_MergedIndexBytes = 0;
  bool m_RemakeTargets = false;
  bool m_TargetsReady = false;
  uint64_t m_Frame = 0;
  uint64_t m_AssetEpoch = 0;
  bool m_HasFrame = false;

  std::vector<Camera*> m_Cameras;
  std::vector<const RenderTexture*> m_ShownTextures;
  std::vector<SplineRibbon*> m_Ribbons;
  std::vector<Batch> m_Batches;
  std::vector<BatchSlot> m_BatchTable;
  uint32_t m_BatchStamp = 0;
  std::vector<LookSlot> m_LookTable;
  size_t m_Looks = 0;
  uint32_t m_LookStamp = 0;
  std::vector<Seen> m_Seen;
  std::vector<uint32_t> m_Order;
  std::vector<Draw> m_Draws;
  std::vector<Piece> m_Pieces;
  std::vector<uint32_t> m_BlendedOrder;
  std::vector<Run> m_Runs;
  std::vector<uint32_t> m_RunNext;
  uint32_t m_NextSlot = 0;
  std::vector<InstanceData> m_InstanceUpload;
  std::vector<MergedVertex> m_MergedVertices;
  std::vector<uint32_t> m_MergedIndices;
};

}  // namespace Orvane::Engine::detail
