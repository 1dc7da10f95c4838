/*
 * Draws a frame: every active camera's meshes, text, particles and overlay, into textures or the
 * window's picture. For each camera, renderers are culled and gathered into batches of equal mesh
 * and look, the batches are ordered into draws, and each instance gets a slot in a float texture
 * that the shaders read. Small meshes sharing a look are copied into one vertex buffer so that a
 * single call draws them. The steps in RenderCamera depend on one another's lists and must keep
 * their order. m_Gl remembers the bound state, so direct GL calls that change it are followed by a
 * Reset or Forget.
 */
#include "engine/render/detail/Renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>

#include <epoxy/gl.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SplineRibbon.h"
#include "engine/render/detail/OverlayPass.h"
#include "engine/render/detail/ParticlePass.h"
#include "engine/render/detail/ShaderLibrary.h"
#include "engine/render/detail/TextPass.h"
#include "engine/render/detail/TextureCache.h"

namespace Orvane::Engine::detail {

namespace {
// Room made at the start, enough for a level: batches per camera, renderers seen by a camera,
// materials seen in a frame, vertices of a camera's merged draws.
constexpr size_t RESERVED_BATCHES = 256;
constexpr size_t RESERVED_INSTANCES = 4096;
constexpr size_t RESERVED_LOOKS = 256;
constexpr size_t RESERVED_MERGED_VERTICES = 1 << 16;
// A batch is merged only while its copy stays small: many instances of one mesh draw as well
// instanced, and copying them would cost more than the draw call it saves.
constexpr size_t MERGE_MAX_BATCH_VERTICES = 8192;

// std140 layout of the FrameData block in Common.glsl.
struct FrameUniforms {
  // Only 4x4 matrices and four-component vectors are used, because std140 packs those without
  // gaps, just as C++ does; a lone float or Vector3 could shift everything after it.
  Matrix4 view, projection, viewProjection, inverseViewProjection;
  Vector4 cameraPosition, cameraRight, cameraUp;
  Vector4 lightDirection, lightColor, ambientSky, ambientGround;
  Vector4 fogColor, fogParams, heightFogColor, heightFogParams;
  Vector4 skyTop, skyBottom, skyParams;
};

// The scale brightens the colour only; alpha passes through unchanged.
Vector4 Rgb(const Color& c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

// The material values that travel per instance (InstanceData; "_Fade" multiplies the colour's
// alpha).
bool IsInstanced(const std::string& name) {
  // A name listed here is left out of signatures and uniforms, so it has to reach the shader
  // through the instance data: ReadInstanceValues handles all but "_Fade", which CollectBatches
  // applies.
  return name == "_BaseColor" || name == "_Percent" || name == "_Rim" || name == "_Emission" || name == "_BackColor" ||
         name == "_Fade";
}

// Set in a look that draws an opaque material faded, with the blended ones.
constexpr uint64_t SEE_THROUGH = 0x5EE7407F5EE7407Full;

// Sets the per-instance values `colors` and `floats` name over `values`.
void ReadInstanceValues(const NamedValues<Color>& colors, const NamedValues<float>& floats, InstanceValues& values) {
  // Names that are absent leave `values` alone, so calling this for the material first and the
  // property block second lets the block win.
  for (const auto& [name, c] : colors.m_Items) {
    if (name == "_BaseColor") values.color = Vector4(c.r, c.g, c.b, c.a);
    if (name == "_BackColor") values.backColor = Vector4(c.r, c.g, c.b, c.a);
  }
  for (const auto& [name, f] : floats.m_Items) {
    if (name == "_Percent") values.params.x = f;
    if (name == "_Rim") values.params.y = f;
    if (name == "_Emission") values.params.z = f;
  }
}

// The box on screen around two (min x, min y, max x, max y).
Vector4 Union(const Vector4& a, const Vector4& b) {
  return Vector4(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w));
}

// Whether two boxes on screen (min x, min y, max x, max y) share any point.
bool Overlap(const Vector4& a, const Vector4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

// The box on screen (normalised device coordinates: min x, min y, max x, max y) that a mesh's
// bounding box covers at `model`; the whole screen when it reaches behind the lens.
Vector4 ScreenBox(const CameraView& view, const Matrix4& model, const MeshData& mesh) {
  // Transforms the centre and three half axes once and builds the eight corners by adding them.
  // Corner 5, binary 101, is centre + x - y + z.
  const Matrix4 toClip = view.viewProjection * model;
  const Vector4 center = toClip * Vector4(mesh.BoundsCenter(), 1.0f);
  const Vector3& e = mesh.BoundsExtents();
  const Vector4 axes[3] = {toClip[0] * e.x, toClip[1] * e.y, toClip[2] * e.z};
  // Starts inside out, so the first corner sets all four sides.
  Vector4 box(1e30f, 1e30f, -1e30f, -1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector4 p = center + axes[0] * (corner & 1 ? 1.0f : -1.0f) + axes[1] * (corner & 2 ? 1.0f : -1.0f) +
                      axes[2] * (corner & 4 ? 1.0f : -1.0f);
    // Dividing by a w near zero or below would throw the corner to the wrong side. The full-screen
    // box overlaps everything, which only makes the blended ordering more cautious.
    if (p.w <= 1e-4f) return Vector4(-1e30f, -1e30f, 1e30f, 1e30f);
    const float x = p.x / p.w, y = p.y / p.w;
    box = Vector4(std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y));
  }
  return box;
}

// FNV-1a over the bytes of what is mixed in; 0 stands for "nothing mixed in yet".
struct Signature {
  uint64_t h = 0;
  void Mix(const void* data, size_t size) {
    h = Fnv1a({static_cast<const char*>(data), size}, h == 0 ? FNV_OFFSET_BASIS : h);
  }
  // The terminating zero is mixed in as well, so "ab" followed by "c" differs from "a" followed by
  // "bc".
  void Mix(const std::string& text) { Mix(text.data(), text.size() + 1); }
  template <class T>
  void MixValue(const T& value) {
    // Hashes the raw bytes, so a type with padding would give equal values different numbers.
    Mix(&value, sizeof value);
  }
};

// Same values in a property block's non-instanced entries give the same number, so renderers
// with equal overrides still share a draw; 0 when it overrides only per-instance values.
uint64_t OverrideSignature(const MaterialPropertyBlock& block) {
  // The entries are mixed in list order: the same values listed in another order give another
  // number, which loses a shared draw but not correctness.
  Signature s;
  for (const auto& [name, value] : block.m_Colors.m_Items)
    if (!IsInstanced(name)) s.Mix(name), s.MixValue(value);
  for (const auto& [name, value] : block.m_Floats.m_Items)
    if (!IsInstanced(name)) s.Mix(name), s.MixValue(value);
  return s.h;
}

// Everything a material sets for its draws but the per-instance values: materials of equal
// signatures draw together.
uint64_t MaterialSignature(const Material& m) {
  Signature s;
  s.Mix(m.m_Shader);
  s.MixValue(m.m_Blend);
  s.MixValue(m.m_DoubleSided);
  s.MixValue(m.m_Queue);
  for (const auto& [name, value] : m.m_Colors.m_Items)
    if (!IsInstanced(name)) s.Mix(name), s.MixValue(value);
  for (const auto& [name, value] : m.m_Floats.m_Items)
    if (!IsInstanced(name)) s.Mix(name), s.MixValue(value);
  for (const auto& [name, value] : m.m_Textures.m_Items) s.Mix(name), s.Mix(value);
  // Run-time targets are told apart by address, file textures by name.
  for (const auto& [name, value] : m.RenderTextures().m_Items) s.Mix(name), s.MixValue(value.get());
  return s.h;
}

// Without overrides the material's signature passes through, so a renderer whose block sets only
// per-instance values still shares the plain material's look. The same mixing marks see-through
// looks and ties a run's key to one mesh.
uint64_t MixLook(uint64_t material, uint64_t overrides) {
  return overrides == 0 ? material : (material ^ (overrides + 0x9E3779B97F4A7C15ull + (material << 6)));
}

// Keeps the position and the scale of each axis and turns the axes to the camera's, so that -z
// (a quad's front) faces the viewer.
void FaceViewer(Matrix4& m, const CameraView& view) {
  const float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1])), sz = glm::length(Vector3(m[2]));
  m[0] = Vector4(view.right * sx, 0.0f);
  m[1] = Vector4(view.up * sy, 0.0f);
  m[2] = Vector4(view.forward * sz, 0.0f);
}

// The longest axis scales a bounding radius so that the sphere still holds a mesh stretched
// unevenly: scales 1, 3 and 2 give 3. Squared lengths are compared, so a single square root is
// enough.
float MaxScale(const Matrix4& m) {
  return std::sqrt(std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                             glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}

// Writes to the program in use. Names the shader does not have are skipped, and a three-component
// input takes the colour without its alpha.
void SetColorInput(const ShaderProgram& program, const std::string& name, const Color& c) {
  const ShaderProgram::Input* input = program.FindInput(name);
  if (!input) return;
  if (input->type == GL_FLOAT_VEC4) glUniform4f(input->location, c.r, c.g, c.b, c.a);
  if (input->type == GL_FLOAT_VEC3) glUniform3f(input->location, c.r, c.g, c.b);
}

// Only plain float inputs are written; a name declared with another type is left alone.
void SetFloatInput(const ShaderProgram& program, const std::string& name, float value) {
  const ShaderProgram::Input* input = program.FindInput(name);
  if (input && input->type == GL_FLOAT) glUniform1f(input->location, value);
}

// GL's rows start at the bottom; images start at the top.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  // Swaps rows pairwise from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3
  // change places and row 2 stays.
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height / 2; ++row)
    std::swap_ranges(rgba.begin() + row * stride, rgba.begin() + (row + 1) * stride,
                     rgba.begin() + (height - 1 - row) * stride);
}

size_t HashOf(const void* pointer) { return std::hash<const void*>()(pointer); }

size_t HashOf(uint64_t mesh, uint64_t look) {
  size_t h = std::hash<uint64_t>()(mesh);
  h ^= std::hash<uint64_t>()(look) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
}  // namespace

// Needs a current GL context. The shader library is made before the passes, because their
// constructors take a reference to it.
Renderer::Renderer(const Config& config) : m_Config(config) {
  m_Shaders = std::make_unique<ShaderLibrary>(config.shaderFolder);
  m_Textures = std::make_unique<TextureCache>();
  m_Meshes = std::make_unique<GpuMeshCache>();
  m_Text = std::make_unique<TextPass>(*m_Shaders);
  m_Particles = std::make_unique<ParticlePass>(*m_Shaders);
  m_Overlay = std::make_unique<OverlayPass>(*m_Shaders);
  m_DefaultMaterial.SetAssetName("Default");
  m_DefaultMaterial.m_Shader = "Lit";

  glGenBuffers(1, &m_FrameUniforms);
  glBindBuffer(GL_UNIFORM_BUFFER, m_FrameUniforms);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_FrameUniforms);
  // Holds no attributes; the sky is drawn with it because a core profile context draws nothing
  // without a vertex array.
  glGenVertexArrays(1, &m_SkyVao);

  // Float texels are read exactly, never filtered.
  glGenTextures(1, &m_InstanceTexture);
  glBindTexture(GL_TEXTURE_2D, m_InstanceTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // 4096 instances at 256 per row make 16 rows to start with; PlaceInstances enlarges the texture
  // when a frame needs more. An instance is eight texels, so a row is 2048 wide.
  m_InstanceRows = static_cast<int>(RESERVED_INSTANCES / INSTANCES_PER_ROW);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, INSTANCE_TEXTURE_WIDTH, m_InstanceRows, 0, GL_RGBA, GL_FLOAT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &m_MergedVao);
  glGenBuffers(1, &m_MergedVertexBuffer);
  glGenBuffers(1, &m_MergedIndexBuffer);
  glBindVertexArray(m_MergedVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_MergedVertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_MergedIndexBuffer);
  // Works with the larger stride because the mesh vertex is the first field of a merged one.
  PointMeshVertex(sizeof(MergedVertex));
  glEnableVertexAttribArray(SLOT_LOCATION);
  glVertexAttribPointer(SLOT_LOCATION, 1, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                        reinterpret_cast<void*>(offsetof(MergedVertex, slot)));
  glBindVertexArray(0);
  // Vertex arrays that leave the slot off read this.
  glVertexAttrib4f(SLOT_LOCATION, 0.0f, 0.0f, 0.0f, 1.0f);

  m_Cameras.reserve(16);
  m_ShownTextures.reserve(16);
  m_Ribbons.reserve(16);
  m_Batches.reserve(RESERVED_BATCHES);
  m_Order.reserve(RESERVED_BATCHES);
  m_Draws.reserve(RESERVED_INSTANCES);
  m_Pieces.reserve(RESERVED_INSTANCES);
  m_BlendedOrder.reserve(RESERVED_INSTANCES);
  m_Runs.reserve(RESERVED_INSTANCES);
  m_RunNext.reserve(RESERVED_INSTANCES);
  // Kept at most half full.
  m_BatchTable.resize(2 * RESERVED_BATCHES);
  // Both table sizes must stay powers of two: lookups wrap around with a mask of size - 1, and
  // growing doubles them.
  m_LookTable.resize(2 * RESERVED_LOOKS);
  m_Seen.reserve(RESERVED_INSTANCES);
  m_InstanceUpload.reserve(RESERVED_INSTANCES);
  m_MergedVertices.reserve(RESERVED_MERGED_VERTICES);
  m_MergedIndices.reserve(2 * RESERVED_MERGED_VERTICES);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen, as in the common game engines (see MeshData).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  m_AssetEpoch = AssetDatabase::Get().Epoch();
}

// The passes go before the shader library they refer to, and all GL objects go while the context
// still has to be current.
Renderer::~Renderer() {
  ReleaseWindowTargets();
  m_Text.reset();
  m_Particles.reset();
  m_Overlay.reset();
  m_Meshes.reset();
  m_Textures.reset();
  m_Shaders.reset();
  glDeleteBuffers(1, &m_FrameUniforms);
  glDeleteVertexArrays(1, &m_SkyVao);
  glDeleteTextures(1, &m_InstanceTexture);
  glDeleteBuffers(1, &m_MergedVertexBuffer);
  glDeleteBuffers(1, &m_MergedIndexBuffer);
  glDeleteVertexArrays(1, &m_MergedVao);
}

// Safe on a partly made set, since GL ignores the name 0. The names are zeroed because other
// methods read them as "does this target exist", and m_Gl is reset because GL may hand out a
// deleted name again.
void Renderer::ReleaseWindowTargets() {
  glDeleteFramebuffers(1, &m_PictureFramebuffer);
  glDeleteTextures(1, &m_PictureColor);
  glDeleteRenderbuffers(1, &m_PictureDepth);
  glDeleteFramebuffers(1, &m_SceneFramebuffer);
  glDeleteRenderbuffers(1, &m_SceneColor);
  glDeleteTextures(1, &m_SceneColorTexture);
  glDeleteRenderbuffers(1, &m_SceneDepth);
  glDeleteFramebuffers(1, &m_ResolveFramebuffer);
  glDeleteTextures(1, &m_ResolveColor);
  m_PictureFramebuffer = m_PictureColor = m_PictureDepth = 0;
  m_TargetsReady = false;
  m_SceneFramebuffer = m_SceneColor = m_SceneColorTexture = m_SceneDepth = 0;
  m_ResolveFramebuffer = m_ResolveColor = 0;
  m_Gl.Reset();
}

// A window of zero size is treated as 1 by 1, so targets and aspect ratios stay valid. The new
// picture is empty, so ReadPixels refuses until a frame has been drawn.
void Renderer::Resize(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  if (width == m_Width && height == m_Height && m_TargetsReady) return;
  m_Width = width, m_Height = height;
  ReleaseWindowTargets();
  CreateWindowTargets();
  m_HasFrame = false;
}

void Renderer::SetQuality(const RenderQuality& quality) {
  if (quality == m_Config.quality) return;
  // Only the render scale and the sample count shape the targets; the other settings are read
  // afresh in each frame.
  const bool targets =
      quality.m_RenderScale != m_Config.quality.m_RenderScale || quality.m_Msaa != m_Config.quality.m_Msaa;
  m_Config.quality = quality;
  // Made again at the next frame's start; the last picture stays readable meanwhile.
  if (targets) m_RemakeTargets = true;
}

namespace {
// Leaves the texture bound behind m_Gl's back; CreateWindowTargets resets that memory at its end.
// The linear filter is needed as there are no mip levels.
GLuint MakeColorTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

// All attachments of one framebuffer need the same sample count, so colour and depth are made with
// the same argument.
GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return buffer;
}

// Checks the framebuffer bound at the moment and only logs; rendering goes on with it.
void CheckFramebuffer(const char* what) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error(std::string("Renderer: the ") + what + " framebuffer is incomplete");
}
}  // namespace

// Makes just the targets the settings call for. A kept 1280x720 picture with scale 0.5 and 4
// samples gets a 640x360 multisampled scene, a 640x360 resolve target and the full-size picture.
// With scale 1 and no multisampling, cameras draw straight into the picture.
void Renderer::CreateWindowTargets() {
  m_RemakeTargets = false;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for more samples than the driver supports is an error, so the setting is capped.
  const int samples = std::min(m_Config.quality.m_Msaa, static_cast<int>(maxSamples));
  const float scale = std::clamp(m_Config.quality.m_RenderScale, 0.1f, 1.0f);
  m_SceneWidth = std::max(1, static_cast<int>(std::lround(m_Width * scale)));
  m_SceneHeight = std::max(1, static_cast<int>(std::lround(m_Height * scale)));
  const bool scaled = m_SceneWidth != m_Width || m_SceneHeight != m_Height;

  m_TargetsReady = true;
  // Without a kept picture the window's back buffer is the picture.
  if (m_Config.keepPicture) {
    glGenFramebuffers(1, &m_PictureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_PictureFramebuffer);
    m_PictureColor = MakeColorTexture(m_Width, m_Height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_PictureColor, 0);
    // The picture needs depth only when cameras draw into it directly; otherwise the scene
    // framebuffer has its own.
    if (samples <= 1 && !scaled) {
      m_PictureDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, 1, m_Width, m_Height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_PictureDepth);
    }
    CheckFramebuffer("window's");
  }
  if (samples > 1 || scaled) {
    glGenFramebuffers(1, &m_SceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFramebuffer);
    // A multisampled colour is only ever copied from, so a renderbuffer serves; without samples a
    // texture is used.
    if (samples > 1) {
      m_SceneColor = MakeRenderbuffer(GL_RGBA8, samples, m_SceneWidth, m_SceneHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_SceneColor);
    } else {
      m_SceneColorTexture = MakeColorTexture(m_SceneWidth, m_SceneHeight);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_SceneColorTexture, 0);
    }
    m_SceneDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples, m_SceneWidth, m_SceneHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_SceneDepth);
    CheckFramebuffer("3D picture's");
  }
  if (samples > 1 && scaled) {
    // A multisampled picture resolves only into one of its own size.
    glGenFramebuffers(1, &m_ResolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFramebuffer);
    m_ResolveColor = MakeColorTexture(m_SceneWidth, m_SceneHeight);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_ResolveColor, 0);
    CheckFramebuffer("resolve");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m_Gl.Reset();
}

// Copies the 3D picture to the window's picture, or to the back buffer when none is kept, since
// that framebuffer is then 0. Without a scene framebuffer the cameras drew there already.
void Renderer::ResolveScene() {
  if (!m_SceneFramebuffer) return;
  const auto blit = [&](uint32_t from, uint32_t to, int width, int height, GLenum filter) {
    m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    Gl::Driver([&] {
      glBlitFramebuffer(0, 0, m_SceneWidth, m_SceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    });
  };
  uint32_t from = m_SceneFramebuffer;
  if (m_ResolveFramebuffer) {
    // Averages the samples at equal size first; the stretch to the window's size is then done from
    // this single-sample copy.
    blit(from, m_ResolveFramebuffer, m_SceneWidth, m_SceneHeight, GL_NEAREST);
    from = m_ResolveFramebuffer;
  }
  const bool scaled = m_SceneWidth != m_Width || m_SceneHeight != m_Height;
  blit(from, m_PictureFramebuffer, m_Width, m_Height, scaled ? GL_LINEAR : GL_NEAREST);
}

// Runs a whole frame: refresh caches and targets, let the overlay be filled and uploaded, draw
// texture cameras and then window cameras, add the screen overlay and any listener's drawing, and
// copy the result to the back buffer. GL calls are counted into `stats` for the duration.
void Renderer::RenderFrame(RenderStats& stats, const Signal<int, int>* overWindow) {
  ++m_Frame;
  m_Gl.CountInto(stats);
  // Whatever ran since the last frame (a library drawing over the window, uploads) may have
  // changed any of it.
  m_Gl.Reset();
  // Each camera's instances take the rows after the previous camera's, starting again from the top
  // every frame.
  m_FrameInstanceRows = 0;
  // Raising the stamp empties the look table without touching it. 0 marks an unused slot, so the
  // counter skips it on wrapping round, and at 1 old stamps are wiped so none can match again.
  m_LookStamp = m_LookStamp + 1 == 0 ? 1 : m_LookStamp + 1;
  if (m_LookStamp == 1)
    for (LookSlot& slot : m_LookTable) slot.stamp = 0;
  m_Looks = 0;
  // The epoch moves when the asset database changes, and textures loaded from assets are then
  // dropped to be fetched anew.
  if (const uint64_t epoch = AssetDatabase::Get().Epoch(); epoch != m_AssetEpoch) {
    m_Textures->ForgetAssets();
    m_AssetEpoch = epoch;
  }
  // Releasing clears the ready flag, so the check just below makes the targets again with the new
  // quality.
  if (m_RemakeTargets) ReleaseWindowTargets();
  m_Textures->SetScale(m_Config.quality.m_TextureScale);
  if (!m_TargetsReady) Gl::Driver([&] { CreateWindowTargets(); });
  // Copied into a kept list: a ribbon's refresh may switch others on or off.
  m_Ribbons.assign(SplineRibbon::AllEnabled().begin(), SplineRibbon::AllEnabled().end());
  for (SplineRibbon* ribbon : m_Ribbons) ribbon->Refresh();
  // The 2D submitters fill the overlay for this frame before anything draws.
  Overlay& overlay = Overlay::Current();
  overlay.Clear();
  const auto submitStart = std::chrono::steady_clock::now();
  overlay.OnSubmit().Raise();
  stats.m_OverlayMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submitStart).count();
  m_Overlay->Prepare(overlay, m_Gl,
                     [this](const RenderTexture& picture) { return m_Textures->GetTarget(picture).color; });

  const uint32_t windowTarget = m_SceneFramebuffer ? m_SceneFramebuffer : m_PictureFramebuffer;
  // At the window's size the overlay goes over the 3D picture before it is resolved, smoothed
  // with it; on a smaller picture, over the stretched image, sharp.
  const bool scaled = m_SceneWidth != m_Width || m_SceneHeight != m_Height;
  const uint32_t overlayTarget = scaled ? m_PictureFramebuffer : windowTarget;
  // The target's pixels per window pixel: a 640-wide scene in a 1280-wide window gives 0.5, which
  // keeps interface layers at their layout size.
  const float sceneScale = static_cast<float>(m_SceneWidth) / static_cast<float>(m_Width);
  m_Gl.BindFramebuffer(GL_FRAMEBUFFER, windowTarget);
  m_Gl.Viewport(0, 0, m_SceneWidth, m_SceneHeight);
  // A clear obeys the scissor rectangle and the depth write mask, so both are set to let it reach
  // the whole target.
  m_Gl.Disable(GL_SCISSOR_TEST);
  m_Gl.DepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  Gl::Driver([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });

  // Cameras that draw into textures go first, so the window's cameras can show their images;
  // then by depth, keeping the enabled order among equals (an insertion sort: cameras are few).
  m_Cameras.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
  const auto before = [](const Camera* a, const Camera* b) {
    // Texture cameras come before window cameras; two of the same kind compare by depth, lower
    // first.
    const bool aTexture = a->m_TargetTexture != nullptr, bTexture = b->m_TargetTexture != nullptr;
    return aTexture != bTexture ? aTexture : a->m_Depth < b->m_Depth;
  };
  for (size_t i = 1; i < m_Cameras.size(); ++i)
    for (size_t j = i; j > 0 && before(m_Cameras[j], m_Cameras[j - 1]); --j) std::swap(m_Cameras[j], m_Cameras[j - 1]);
  // Reads the sorted list and the overlay's contents, so it has to follow both and precede the
  // loop that skips unseen cameras.
  FindShownTextures();
  for (size_t i = 0; i < m_Cameras.size(); ++i) {
    Camera* camera = m_Cameras[i];
    // A pre-render listener may have switched this camera off (destruction waits for the frame's end).
    if (!camera->IsActiveAndEnabled()) continue;
    if (const RenderTexture* texture = camera->m_TargetTexture) {
      // Nobody would see the picture: the pass is saved.
      if (!camera->m_RenderWhenUnseen && !IsShown(texture)) {
        ++stats.m_TextureCamerasSkipped;
        continue;
      }
      // A later camera clears this one's part of the image and draws it anew: the pass would
      // not show (cameras of one kind of object sharing one picture).
      if (IsDrawnOver(*camera, i)) {
        ++stats.m_TextureCamerasSkipped;
        continue;
      }
      ++stats.m_TextureCameras;
      const TextureCache::Target* target = nullptr;
      Gl::Driver([&] { target = &m_Textures->GetTarget(*texture); });
      // Making or resizing a target binds textures and framebuffers directly, so what m_Gl
      // remembers of them no longer holds.
      if (m_Textures->TakeBindingsChanged()) m_Gl.ForgetTextures(), m_Gl.ForgetFramebuffers();
      // The target may be smaller than the texture's nominal size: 256 pixels for a nominal 512
      // give 0.5.
      const float pixelScale = static_cast<float>(target->width) / static_cast<float>(std::max(1, texture->m_Width));
      RenderCamera(*camera, target->framebuffer, target->width, target->height, pixelScale);
    } else {
      RenderCamera(*camera, windowTarget, m_SceneWidth, m_SceneHeight, sceneScale);
    }
  }

  // On a scaled picture the stretch comes first, so the overlay lands on the full-size image.
  // Otherwise the same call waits until after the overlay, at the end.
  if (scaled) ResolveScene();
  m_Gl.BindFramebuffer(GL_FRAMEBUFFER, overlayTarget);
  m_Overlay->DrawOverWindow(overlay, m_Width, m_Height, m_Gl);
  if (overWindow && !overWindow->Empty()) {
    overWindow->Raise(m_Width, m_Height);
    // Whatever its listeners bound, the copies below read the window's picture.
    m_Gl.Reset();
  }
  if (!scaled) ResolveScene();
  // With no kept picture the image is in the back buffer already.
  if (m_PictureFramebuffer) {
    m_Gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_PictureFramebuffer);
    m_Gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Gl::Driver(
        [&] { glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST); });
  }
  m_Gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Only a kept picture can be read back later, so ReadPixels depends on this flag.
  m_HasFrame = m_PictureFramebuffer != 0;
  Gl::Driver([&] { m_Meshes->Collect(m_Frame); });
  // Run-time textures go with their last owner; a look every second is soon enough.
  if (m_Frame % 60 == 0) Gl::Driver([&] { m_Textures->CollectReleased(); });
  // GL calls made between frames are counted apart and do not touch the caller's finished numbers.
  m_Gl.CountInto(m_IdleStats);
}

// Relies on m_Cameras being in drawing order. A later camera hides this one only if it has the
// same target and viewport and clears the colour; one that clears depth alone, or nothing, draws
// on top of the picture.
bool Renderer::IsDrawnOver(const Camera& camera, size_t index) const {
  for (size_t j = index + 1; j < m_Cameras.size(); ++j) {
    const Camera& later = *m_Cameras[j];
    if (later.m_TargetTexture != camera.m_TargetTexture) continue;
    const bool clears = later.m_Clear == CameraClear::SolidColor || later.m_Clear == CameraClear::Sky;
    if (clears && later.m_Viewport == camera.m_Viewport && later.IsActiveAndEnabled()) return true;
  }
  return false;
}

bool Renderer::IsShown(const RenderTexture* texture) const {
  return std::find(m_ShownTextures.begin(), m_ShownTextures.end(), texture) != m_ShownTextures.end();
}

// Collects the render textures somebody will see this frame: those the overlay shows and those on
// materials in view of a window camera. A texture seen only by another texture camera is not found
// here.
void Renderer::FindShownTextures() {
  m_ShownTextures.clear();
  bool wanted = false;
  // The scan over cameras and renderers pays off only if some texture camera may be skipped at
  // all.
  for (const Camera* camera : m_Cameras) wanted |= camera->m_TargetTexture && !camera->m_RenderWhenUnseen;
  if (!wanted) return;
  const auto show = [this](const RenderTexture* texture) {
    if (texture && !IsShown(texture)) m_ShownTextures.push_back(texture);
  };
  // Pictures the interface shows this frame (a preview).
  const Overlay& overlay = Overlay::Current();
  for (const Camera* camera : m_Cameras)
    if (camera->m_TargetTexture && !camera->m_RenderWhenUnseen && overlay.ShowsPicture(camera->m_TargetTexture))
      show(camera->m_TargetTexture);
  for (Camera* camera : m_Cameras) {
    if (camera->m_TargetTexture || !camera->IsActiveAndEnabled()) continue;
    CameraView view;
    view.Build(*camera, camera->Aspect());
    for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
      const Material* material = renderer->m_Material;
      // Cheap tests first: most materials sample no texture at all.
      if (!material || !material->HasTextures() || !camera->SeesLayer(renderer->GetSceneObject().Layer())) continue;
      const MeshData* mesh = renderer->Mesh();
      if (!mesh) continue;
      const Matrix4& model = renderer->GetTransform().LocalToWorld();
      const Vector3 center = Vector3(model * Vector4(mesh->BoundsCenter(), 1.0f));
      // The same sphere test as in CollectBatches, with the radius enlarged by the longest axis.
      if (!view.Sees(center, mesh->BoundsRadius() * MaxScale(model))) continue;
      for (const auto& [name, texture] : material->RenderTextures().m_Items) show(texture.get());
      // A material may also name a render texture as an asset; for another kind of asset the cast
      // gives null, which `show` ignores.
      for (const auto& [name, value] : material->m_Textures.m_Items)
        show(dynamic_cast<const RenderTexture*>(AssetDatabase::Get().Find(value)));
    }
  }
}

// Draws one camera into its part of the framebuffer: clear and sky, then opaque and blended
// meshes, then text, particles and overlay. It leaves blending and the scissor test off and depth
// writes on for the next camera.
void Renderer::RenderCamera(Camera& camera, uint32_t framebuffer, int targetWidth, int targetHeight, float pixelScale) {
  RenderStats& stats = m_Gl.Stats();
  Camera::PreRender().Raise(camera);
  const Vector4& v = camera.m_Viewport;
  // The viewport is given in fractions of the target: x 0.5 and width 0.5 of 800 pixels give 400
  // and 400. Width and height stay at least 1, so the aspect ratio below never divides by zero.
  const int x = static_cast<int>(std::lround(v.x * targetWidth)), y = static_cast<int>(std::lround(v.y * targetHeight));
  const int w = std::max(1, static_cast<int>(std::lround(v.z * targetWidth)));
  const int h = std::max(1, static_cast<int>(std::lround(v.w * targetHeight)));
  m_Gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  m_Gl.Viewport(x, y, w, h);
  // A clear ignores the viewport, so the scissor rectangle is what keeps it off other cameras'
  // parts of the target.
  m_Gl.Scissor(x, y, w, h);
  m_Gl.Enable(GL_SCISSOR_TEST);

  CameraView view;
  view.Build(camera, static_cast<float>(w) / static_cast<float>(h));
  UploadFrameUniforms(view);
  Clear(camera);
  if (camera.m_Clear == CameraClear::Sky) DrawSky();
  m_Gl.Enable(GL_DEPTH_TEST);

  const auto prepareStart = std::chrono::steady_clock::now();
  CollectBatches(view);
  // Draws, pieces and slots are counted afresh for each camera; PlaceInstances adds the offset of
  // the camera's first row.
  m_Draws.clear();
  m_Pieces.clear();
  m_NextSlot = 0;
  // Opaque draws are appended before blended ones, and m_Draws is drawn in list order, so blended
  // surfaces find the opaque depth complete.
  OrderOpaqueDraws();
  OrderBlendedDraws();
  stats.m_Batches += static_cast<int32_t>(m_Batches.size());
  // Needs the slots both ordering steps gave out, and sets m_CameraSlot, which the merged vertices
  // built next carry.
  PlaceInstances();
  BuildMergedDraws();
  stats.m_PrepareMilliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prepareStart).count();
  UploadInstances();
  for (const Draw& draw : m_Draws) DrawMeshes(draw);

  // Common state for text, particles and overlay: they blend over the meshes, show both sides and
  // leave the depth buffer as it is.
  m_Gl.Disable(GL_CULL_FACE);
  m_Gl.Enable(GL_BLEND);
  m_Gl.DepthMask(GL_FALSE);
  m_Gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  m_Text->Draw(view, m_Gl);
  m_Particles->Draw(view, m_Gl, m_Config.quality.m_ParticleStride);
  m_Overlay->DrawForCamera(Overlay::Current(), view, x, y, w, h, pixelScale, m_Gl);
  m_Gl.Disable(GL_BLEND);
  m_Gl.DepthMask(GL_TRUE);
  m_Gl.Disable(GL_SCISSOR_TEST);
  ++stats.m_Cameras;
  Camera::PostRender().Raise(camera);
}

// Fills the block that every shader reads for this camera. It is written before the camera draws
// anything, and replaces the values of the camera before it.
void Renderer::UploadFrameUniforms(const CameraView& view) {
  const RenderSettings& s = RenderSettings::Current();
  FrameUniforms u;
  u.view = view.view;
  u.projection = view.projection;
  u.viewProjection = view.viewProjection;
  u.inverseViewProjection = glm::inverse(view.viewProjection);
  // The fourth component has no use for a position, so it carries the game time.
  u.cameraPosition = Vector4(view.position, Time::GameTime());
  u.cameraRight = Vector4(view.right, 0.0f);
  u.cameraUp = Vector4(view.up, 0.0f);
  // A scene without a sun gets a white light slanting downward, so lit materials do not turn
  // black.
  if (const Light* sun = Light::Sun()) {
    u.lightDirection = Vector4(sun->Direction(), 0.0f);
    u.lightColor = Rgb(sun->m_Color, sun->m_Intensity);
  } else {
    u.lightDirection = Vector4(glm::normalize(Vector3(0.3f, -1.0f, 0.6f)), 0.0f);
    u.lightColor = Vector4(1.0f);
  }
  u.ambientSky = Rgb(s.m_AmbientColor, s.m_AmbientIntensity);
  u.ambientGround = Rgb(s.m_AmbientGroundColor, s.m_AmbientIntensity);
  u.fogColor = Rgb(s.m_FogColor);
  // The third component is an on/off switch, 1 or 0; the height fog uses the same layout.
  u.fogParams = Vector4(s.m_FogStart, s.m_FogEnd, s.m_Fog ? 1.0f : 0.0f, 0.0f);
  u.heightFogColor = Rgb(s.m_HeightFogColor);
  u.heightFogParams = Vector4(s.m_HeightFogDensity, s.m_HeightFogHeight, s.m_HeightFog ? 1.0f : 0.0f, 0.0f);
  u.skyTop = Rgb(s.m_SkyTopColor);
  u.skyBottom = Rgb(s.m_SkyBottomColor);
  u.skyParams = Vector4(s.m_SkyIntensity, s.m_SkySaturation, 0.0f, 0.0f);
  Gl::Driver([&] {
    glBindBuffer(GL_UNIFORM_BUFFER, m_FrameUniforms);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof u, &u);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_FrameUniforms);
  });
}

void Renderer::Clear(Camera& camera) {
  // Depth is cleared only while depth writes are on, and an earlier blended draw may have turned
  // them off.
  m_Gl.DepthMask(GL_TRUE);
  Gl::Driver([&] {
    switch (camera.m_Clear) {
      case CameraClear::Sky:
        // The colour is left alone because DrawSky paints over it right afterwards.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::SolidColor: {
        const Color& c = camera.m_BackgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }
  });
}

// Paints the background after the clear. Depth test and writes are off meanwhile, so meshes drawn
// later cover it whatever their distance.
void Renderer::DrawSky() {
  ShaderProgram* sky = nullptr;
  Gl::Driver([&] { sky = m_Shaders->Get("Sky"); });
  // Without the shader the viewport is filled with the sky's bottom colour; the scissor rectangle
  // still confines the clear.
  if (!sky) {
    const Color c = RenderSettings::Current().m_SkyBottomColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    Gl::Driver([] { glClear(GL_COLOR_BUFFER_BIT); });
    return;
  }
  m_Gl.UseProgram(sky->Id());
  m_Gl.Disable(GL_DEPTH_TEST);
  m_Gl.DepthMask(GL_FALSE);
  m_Gl.Disable(GL_CULL_FACE);
  m_Gl.Disable(GL_BLEND);
  m_Gl.BindVertexArray(m_SkyVao);
  Gl::Driver([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
  ++m_Gl.Stats().m_DrawCalls;
  m_Gl.Enable(GL_DEPTH_TEST);
  m_Gl.DepthMask(GL_TRUE);
}

// Moves this frame's slots to a table twice the size. Positions are worked out again since the
// mask has changed, and slots with old stamps are dropped as empty.
void Renderer::GrowLookTable() {
  std::vector<LookSlot> table(m_LookTable.size() * 2);
  const size_t mask = table.size() - 1;
  for (const LookSlot& slot : m_LookTable) {
    if (slot.stamp != m_LookStamp) continue;
    size_t at = HashOf(slot.material) & mask;
    while (table[at].stamp == m_LookStamp) at = (at + 1) & mask;
    table[at] = slot;
  }
  m_LookTable.swap(table);
}

// Finds or makes the material's signature and instance values, computed once per frame. Probing
// goes slot by slot until a free one, which the half-full limit guarantees to exist. The reference
// lasts only until another material is added, so the caller copies it.
const Renderer::LookSlot& Renderer::LookOf(const Material& material) {
  const size_t mask = m_LookTable.size() - 1;
  size_t at = HashOf(&material) & mask;
  for (; m_LookTable[at].stamp == m_LookStamp; at = (at + 1) & mask)
    if (m_LookTable[at].material == &material) return m_LookTable[at];
  LookSlot& slot = m_LookTable[at];
  slot = {&material, MaterialSignature(material), {}, m_LookStamp};
  ReadInstanceValues(material.m_Colors, material.m_Floats, slot.values);
  // Growing replaces the table and with it `slot`, so the material is looked up again; it is found
  // this time and the recursion ends. With 512 slots this happens at the 256th material.
  if (2 * ++m_Looks < m_LookTable.size()) return slot;
  GrowLookTable();
  return LookOf(material);
}

// Rebuilds the table from m_Batches, which holds every key of the current camera; a batch keeps
// its index, so numbers already stored in m_Seen stay valid.
void Renderer::GrowBatchTable() {
  std::vector<BatchSlot> table(m_BatchTable.size() * 2);
  const size_t mask = table.size() - 1;
  for (uint32_t i = 0; i < m_Batches.size(); ++i) {
    const BatchKey& k = m_Batches[i].key;
    size_t at = HashOf(k.mesh, k.look) & mask;
    while (table[at].stamp == m_BatchStamp) at = (at + 1) & mask;
    table[at] = {k, i, m_BatchStamp};
  }
  m_BatchTable.swap(table);
}

// Returns the index of the batch with this key, adding one if there is none. An index is returned
// because m_Batches may move its elements as it grows.
uint32_t Renderer::FindBatch(const BatchKey& key, const MeshData* mesh, const Material* material,
                             const MaterialPropertyBlock& block, bool seeThrough) {
  const size_t mask = m_BatchTable.size() - 1;
  size_t at = HashOf(key.mesh, key.look) & mask;
  for (; m_BatchTable[at].stamp == m_BatchStamp; at = (at + 1) & mask)
    if (m_BatchTable[at].key == key) return m_BatchTable[at].batch;
  const uint32_t index = static_cast<uint32_t>(m_Batches.size());
  Batch& batch = m_Batches.emplace_back();
  batch.key = key;
  batch.mesh = mesh;
  batch.material = material;
  Gl::Driver([&] { batch.program = m_Shaders->Get(material->m_Shader, mesh->HasBlendShapes()); });
  // The first renderer's block stands for all in the batch, since equal looks mean equal
  // overrides. It is null when the block holds nothing beyond per-instance values.
  batch.overrides = OverrideSignature(block) ? &block : nullptr;
  batch.seeThrough = seeThrough;
  batch.blended = material->m_Blend != BlendMode::Opaque || seeThrough;
  // Judges only the mesh; CollectBatches narrows it once the number of instances is known.
  batch.mergeable = !mesh->HasBlendShapes() && mesh->VertexCount() <= GpuMeshCache::MERGE_MAX_VERTICES;
  m_BatchTable[at] = {key, index, m_BatchStamp};
  // Kept at most half full, so a probe always reaches a free slot soon.
  if (2 * m_Batches.size() >= m_BatchTable.size()) GrowBatchTable();
  return index;
}

// Goes through the enabled renderers and drops those on hidden layers, without geometry, out of
// view or fully faded. Each one left adds to a batch and gets an entry in m_Seen with its instance
// data. The slots are given out later, when the drawing order is known.
void Renderer::CollectBatches(const CameraView& view) {
  RenderStats& stats = m_Gl.Stats();
  m_Batches.clear();
  m_Seen.clear();
  // A new stamp empties the whole table at once.
  if (++m_BatchStamp == 0) {
    for (BatchSlot& slot : m_BatchTable) slot.stamp = 0;
    m_BatchStamp = 1;
  }
  const Camera& camera = *view.camera;
  BatchKey lastKey{0, 0};
  uint32_t lastBatch = 0;
  const Material* lastMaterial = nullptr;
  LookSlot look;
  for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
    if (!camera.SeesLayer(renderer->GetSceneObject().Layer())) continue;
    Vector3 scale(1.0f);
    const MeshData* mesh = renderer->DrawnMesh(scale);
    if (!mesh || mesh->m_Indices.empty()) continue;
    Matrix4 model = renderer->GetTransform().LocalToWorld();
    // A primitive drawn as its unit shape: the stretch goes into its matrix.
    if (scale != Vector3(1.0f)) model[0] *= scale.x, model[1] *= scale.y, model[2] *= scale.z;
    const Vector3 center = Vector3(model * Vector4(mesh->BoundsCenter(), 1.0f));
    const float radius = mesh->BoundsRadius() * MaxScale(model);
    if (!view.Sees(center, radius)) {
      ++stats.m_Culled;
      continue;
    }
    if (renderer->m_FaceCamera) FaceViewer(model, view);
    const Material* material = renderer->m_Material ? renderer->m_Material : &m_DefaultMaterial;
    // The look is copied, because a later LookOf may grow the table and move its slots. Neighbours
    // with the same material skip the lookup.
    if (material != lastMaterial) lastMaterial = material, look = LookOf(*material);
    const MaterialPropertyBlock& block = renderer->m_Properties;
    // "_Fade" multiplies the alpha; an opaque material faded draws with the blended ones.
    const float* fadeValue = block.m_Floats.Find("_Fade");
    const float fade = fadeValue ? std::clamp(*fadeValue, 0.0f, 1.0f) : 1.0f;
    // Nothing would show, so it makes no batch and takes no slot.
    if (fade <= 0.0f) continue;
    const bool seeThrough = fade < 1.0f && material->m_Blend == BlendMode::Opaque;
    uint64_t lookKey = block.Empty() ? look.signature : MixLook(look.signature, OverrideSignature(block));
    // Separates a faded renderer from solid ones of the same mesh and material, which draw with
    // depth writes and no blending.
    if (seeThrough) lookKey = MixLook(lookKey, SEE_THROUGH);
    const BatchKey key{mesh->Id(), lookKey};
    // Neighbours in the list often share a batch (a row of coins): skip the lookup then.
    const uint32_t index =
        !m_Batches.empty() && key == lastKey ? lastBatch : FindBatch(key, mesh, material, block, seeThrough);
    // The key is compared only while m_Batches is not empty, so its initial zeros never match by
    // accident.
    lastKey = key, lastBatch = index;
    Batch& batch = m_Batches[index];
    ++batch.count;
    InstanceValues values = look.values;
    // The block's values go over the material's, which already lie over the defaults.
    if (!block.Empty()) ReadInstanceValues(block.m_Colors, block.m_Floats, values);
    // A fade of 0.5 on an alpha of 0.8 gives 0.4.
    values.color.w *= fade;
    Vector4 morph(0.0f);
    if (mesh->HasBlendShapes()) {
      const std::vector<float>& weights = renderer->m_BlendShapeWeights;
      // Weights are held in percent: 75 becomes 0.75. Shapes without a weight stay at 0, and those
      // past the GPU limit are ignored.
      for (size_t i = 0; i < MeshData::MAX_GPU_BLEND_SHAPES && i < weights.size(); ++i)
        morph[static_cast<int>(i)] = weights[i] * 0.01f;
    }
    Seen& seen = m_Seen.emplace_back();
    seen.batch = index;
    // Opaque batches are not sorted by distance, so the depth and the costlier screen box are
    // worked out for blended ones only.
    seen.depth = batch.blended ? view.Depth(center) : 0.0f;
    seen.screen = batch.blended ? ScreenBox(view, model, *mesh) : Vector4(0.0f);
    // A see-through batch is placed as one block, by its farthest instance and the box around all
    // of them.
    if (batch.seeThrough) {
      batch.farthest = std::max(batch.farthest, seen.depth);
      batch.screen = Union(batch.screen, seen.screen);
    }
    seen.instance = {model, values.color, values.params, values.backColor, morph};
  }
  // Needs the final counts: 8 copies of a 1000-vertex mesh make 8000 vertices and may merge, 9
  // make 9000 and stay instanced.
  for (Batch& batch : m_Batches)
    batch.mergeable = batch.mergeable && batch.count * batch.mesh->VertexCount() <= MERGE_MAX_BATCH_VERTICES;
}

// Turns the opaque batches into draws and gives each batch a run of consecutive slots, which an
// instanced draw needs because it knows only its first slot.
void Renderer::OrderOpaqueDraws() {
  // Grouped by program and look to spare state changes, the mergeable batches of a look next to
  // one another.
  m_Order.clear();
  for (uint32_t i = 0; i < m_Batches.size(); ++i)
    if (!m_Batches[i].blended) m_Order.push_back(i);
  std::sort(m_Order.begin(), m_Order.end(), [this](uint32_t a, uint32_t b) {
    const Batch &x = m_Batches[a], &y = m_Batches[b];
    // The queue outranks everything, as materials rely on it for their order; the mesh id comes
    // last.
    if (x.material->m_Queue != y.material->m_Queue) return x.material->m_Queue < y.material->m_Queue;
    if (x.program != y.program) return x.program < y.program;
    if (x.key.look != y.key.look) return x.key.look < y.key.look;
    if (x.mergeable != y.mergeable) return x.mergeable;
    return x.key.mesh < y.key.mesh;
  });
  // Each round takes one batch, or a whole stretch of mergeable ones with the same queue, program
  // and look.
  for (uint32_t i = 0; i < m_Order.size();) {
    const Batch& first = m_Batches[m_Order[i]];
    uint32_t end = i + 1;
    if (first.mergeable)
      while (end < m_Order.size()) {
        const Batch& next = m_Batches[m_Order[end]];
        if (!next.mergeable || next.program != first.program || next.key.look != first.key.look ||
            next.material->m_Queue != first.material->m_Queue)
          break;
        ++end;
      }
    // A batch alone already takes one call, so copying its vertices would save nothing.
    const bool merged = end - i >= 2;
    for (uint32_t k = i; k < end; ++k) {
      Batch& batch = m_Batches[m_Order[k]];
      batch.firstInstance = m_NextSlot;
      m_NextSlot += batch.count;
      // A merged group gets one draw at its first batch and the others only add pieces; unmerged
      // batches get a draw each.
      if (!merged || k == i) m_Draws.push_back({m_Order[k], static_cast<uint32_t>(m_Pieces.size()), 0, merged, 0, 0});
      m_Pieces.push_back({batch.mesh, static_cast<uint32_t>(batch.firstInstance), batch.count});
      ++m_Draws.back().pieceCount;
    }
    i = end;
  }
  // In the order seen within each batch, as the renderers are listed.
  for (Seen& seen : m_Seen) {
    Batch& batch = m_Batches[seen.batch];
    // Blended entries are skipped: OrderBlendedDraws gives them slots after these.
    if (!batch.blended) seen.slot = static_cast<uint32_t>(batch.firstInstance + batch.placed++);
  }
}

// The box around the whole run is tested first, as it rules most cases out cheaply. It may span
// empty space between instances, so a hit is checked against each of them.
bool Renderer::Touches(const Run& run, const Vector4& screen) const {
  if (!Overlap(run.screen, screen)) return false;
  for (uint32_t i = run.first; i != UINT32_MAX; i = m_RunNext[i])
    if (Overlap(m_Seen[i].screen, screen)) return true;
  return false;
}

// Sorts the blended instances back to front and then joins them into runs drawn with one call. An
// instance may move back to an earlier run of its key only if it touches nothing drawn in between,
// so the picture matches the sorted order. Runs are linked lists through m_RunNext, and become
// draws, pieces and consecutive slots at the end.
void Renderer::OrderBlendedDraws() {
  m_BlendedOrder.clear();
  for (uint32_t i = 0; i < m_Seen.size(); ++i)
    if (m_Batches[m_Seen[i].batch].blended) m_BlendedOrder.push_back(i);
  if (m_BlendedOrder.empty()) return;
  // Lower queues first; within one, farthest first (a see-through batch's block at its
  // farthest), equals in the order seen (std::sort with the index as the last key: a stable
  // sort would take a buffer from the heap).
  std::sort(m_BlendedOrder.begin(), m_BlendedOrder.end(), [this](uint32_t a, uint32_t b) {
    const Seen &x = m_Seen[a], &y = m_Seen[b];
    const Batch &bx = m_Batches[x.batch], &by = m_Batches[y.batch];
    if (bx.material->m_Queue != by.material->m_Queue) return bx.material->m_Queue < by.material->m_Queue;
    // Every instance of a see-through batch sorts with the batch's farthest depth, so the batch
    // stays together.
    const float dx = bx.seeThrough ? bx.farthest : x.depth, dy = by.seeThrough ? by.farthest : y.depth;
    if (dx != dy) return dx > dy;
    // At equal depth, ordinary blended instances come before see-through ones, and two see-through
    // batches go by index. Without this, two batches at the same depth could interleave and break
    // up their blocks.
    if (bx.seeThrough != by.seeThrough || (bx.seeThrough && x.batch != y.batch))
      return bx.seeThrough != by.seeThrough ? by.seeThrough : x.batch < y.batch;
    return x.depth != y.depth ? x.depth > y.depth : a < b;
  });
  m_Runs.clear();
  // UINT32_MAX marks the end of a run's list.
  m_RunNext.assign(m_Seen.size(), UINT32_MAX);
  size_t queueStart = 0;
  int32_t queue = m_Batches[m_Seen[m_BlendedOrder.front()].batch].material->m_Queue;
  uint32_t block = UINT32_MAX;  // the see-through batch whose block is being placed
  size_t blockRun = 0;
  for (uint32_t index : m_BlendedOrder) {
    const Seen& seen = m_Seen[index];
    const Batch& batch = m_Batches[seen.batch];
    // Runs before queueStart are out of reach for joining, so a higher queue never slips into a
    // lower one's draws.
    if (batch.material->m_Queue != queue) queue = batch.material->m_Queue, queueStart = m_Runs.size();
    // Meshes that can be merged need only the same look to share a run. For others the mesh is
    // part of the key, so such a run holds a single mesh and can be drawn instanced.
    const uint64_t key = batch.mergeable ? batch.key.look : MixLook(batch.key.look, batch.key.mesh);
    // Once a see-through batch's first instance is placed, the others follow it into the same run
    // without a test, as that first test used the box of the whole batch.
    const bool inBlock = batch.seeThrough && seen.batch == block;
    const Vector4& screen = batch.seeThrough ? batch.screen : seen.screen;
    // The latest run of the same key it may join: nothing drawn after that run may touch it.
    size_t join = inBlock ? blockRun : SIZE_MAX;
    // Searches from the newest run backward. With runs A and B and another instance of A's key, it
    // joins A if it does not touch B; if it does, the search stops and a new run starts.
    for (size_t r = m_Runs.size(); !inBlock && r > queueStart; --r) {
      const Run& run = m_Runs[r - 1];
      if (run.key == key) {
        join = r - 1;
        break;
      }
      if (Touches(run, screen)) break;
    }
    // An ordinary instance ends the current block.
    block = batch.seeThrough ? seen.batch : UINT32_MAX;
    if (join == SIZE_MAX) {
      blockRun = m_Runs.size();
      m_Runs.push_back({seen.batch, key, screen, index, index, 1, true});
      continue;
    }
    blockRun = join;
    Run& run = m_Runs[join];
    run.screen = Union(run.screen, screen);
    // Stays true only while all instances share one mesh, which decides between an instanced and a
    // merged draw.
    run.oneMesh = run.oneMesh && m_Batches[m_Seen[run.first].batch].mesh == batch.mesh;
    m_RunNext[run.last] = index;
    run.last = index;
    ++run.count;
  }
  for (const Run& run : m_Runs) {
    // A run of several meshes must be merged, and only mergeable batches can form one, so their
    // CPU vertices are there to copy.
    m_Draws.push_back({run.batch, static_cast<uint32_t>(m_Pieces.size()), 0, !run.oneMesh, 0, 0});
    Draw& draw = m_Draws.back();
    // Slots follow the run's order, so instances within a draw are also blended in that order.
    for (uint32_t i = run.first; i != UINT32_MAX; i = m_RunNext[i]) {
      Seen& seen = m_Seen[i];
      seen.slot = m_NextSlot++;
      const MeshData* mesh = m_Batches[seen.batch].mesh;
      // Neighbours of one mesh make one piece.
      if (draw.pieceCount > 0 && m_Pieces.back().mesh == mesh) {
        ++m_Pieces.back().count;
        continue;
      }
      // Meshes A, A, B, A give three pieces of 2, 1 and 1 instances; joining the last A to the
      // first piece would change the order.
      m_Pieces.push_back({mesh, seen.slot, 1});
      ++draw.pieceCount;
    }
  }
}

void Renderer::PlaceInstances() {
  // Whole rows, so the upload is one call.
  const size_t rows = (m_NextSlot + INSTANCES_PER_ROW - 1) / INSTANCES_PER_ROW;
  m_InstanceUpload.resize(rows * INSTANCES_PER_ROW);
  // Brings the instances from the order seen into slot order; the unused end of the last row is
  // uploaded too but not read by a draw.
  for (const Seen& seen : m_Seen) m_InstanceUpload[seen.slot] = seen.instance;
  if (static_cast<int>(rows) + m_FrameInstanceRows > m_InstanceRows) {
    // Rows the frame's earlier cameras filled were drawn from already; a new texture is fine.
    m_InstanceRows = std::max(2 * m_InstanceRows, static_cast<int>(rows) + m_FrameInstanceRows);
    m_Gl.BindTextureToEdit(INSTANCE_UNIT, m_InstanceTexture);
    Gl::Driver([&] {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, INSTANCE_TEXTURE_WIDTH, m_InstanceRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    });
  }
  // The camera's slot 0 within the whole texture: after two rows used by earlier cameras it is
  // 512.
  m_CameraSlot = m_FrameInstanceRows * INSTANCES_PER_ROW;
}

// Copies the vertices of every instance in a merged draw one after another, each tagged with its
// slot, so the shader can find its matrix and colours without instancing.
void Renderer::BuildMergedDraws() {
  m_MergedVertices.clear();
  m_MergedIndices.clear();
  for (Draw& draw : m_Draws) {
    if (!draw.merged) continue;
    draw.firstIndex = m_MergedIndices.size();
    for (uint32_t p = draw.firstPiece; p < draw.firstPiece + draw.pieceCount; ++p) {
      const Piece& piece = m_Pieces[p];
      // May upload the mesh now. The reference stays good, since entries are freed only at the end
      // of the frame.
      const std::vector<MeshVertex>& vertices = GpuMesh(*piece.mesh).vertices;
      const std::vector<uint32_t>& indices = piece.mesh->m_Indices;
      for (uint32_t i = 0; i < piece.count; ++i) {
        // The slot travels as a float, which holds whole numbers exactly up to 16777216.
        const float slot = static_cast<float>(m_CameraSlot + static_cast<int32_t>(piece.firstInstance + i));
        const auto base = static_cast<uint32_t>(m_MergedVertices.size());
        for (const MeshVertex& v : vertices) m_MergedVertices.push_back({v, slot});
        // Indices count from the mesh's own first vertex, so they are shifted to the copy's place:
        // index 3 of a copy starting at vertex 24 becomes 27.
        for (uint32_t index : indices) m_MergedIndices.push_back(base + index);
      }
    }
    draw.indexCount = m_MergedIndices.size() - draw.firstIndex;
  }
}

// Sends this camera's rows, and the merged vertices and indices if there are any. It must finish
// before the camera's first mesh is drawn.
void Renderer::UploadInstances() {
  const int rows = static_cast<int>(m_InstanceUpload.size() / INSTANCES_PER_ROW);
  if (rows > 0) {
    m_Gl.BindTextureToEdit(INSTANCE_UNIT, m_InstanceTexture);
    Gl::Driver([&] {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_FrameInstanceRows, INSTANCE_TEXTURE_WIDTH, rows, GL_RGBA, GL_FLOAT,
                      m_InstanceUpload.data());
    });
    // The next camera writes below these rows, so it does not overwrite data that draws already
    // issued still read.
    m_FrameInstanceRows += rows;
  }
  if (m_MergedIndices.empty()) return;
  // Binding the vertex array also binds its index buffer, which the index upload below writes to;
  // the array buffer is bound separately.
  m_Gl.BindVertexArray(m_MergedVao);
  m_Gl.BindArrayBuffer(m_MergedVertexBuffer);
  const size_t vertexBytes = m_MergedVertices.size() * sizeof(MergedVertex);
  const size_t indexBytes = m_MergedIndices.size() * sizeof(uint32_t);
  // Grown when needed and rewritten in place.
  Gl::Driver([&] {
    if (vertexBytes > m_MergedVertexBytes) {
      m_MergedVertexBytes = std::max(vertexBytes, 2 * m_MergedVertexBytes);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_MergedVertexBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), m_MergedVertices.data());
    if (indexBytes > m_MergedIndexBytes) {
      m_MergedIndexBytes = std::max(indexBytes, 2 * m_MergedIndexBytes);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_MergedIndexBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), m_MergedIndices.data());
  });
}

// Fetches the mesh's GL copy and marks it as used in this frame. An upload binds vertex arrays
// directly, so m_Gl has to forget the one it remembers.
const GpuMeshCache::Entry& Renderer::GpuMesh(const MeshData& mesh) {
  const GpuMeshCache::Entry* entry = nullptr;
  bool bound = false;
  Gl::Driver([&] { entry = &m_Meshes->Get(mesh, m_Frame, bound); });
  if (bound) m_Gl.ForgetVertexArray();
  return *entry;
}

// Binds the look's textures and sets its uniforms. Textures are bound every time, because texture
// units are shared by all programs, while uniforms stay with a program and are skipped when it
// already holds this look.
void Renderer::ApplyLook(ShaderProgram& program, const Material& material, const MaterialPropertyBlock* overrides,
                         uint64_t look) {
  m_Gl.UseProgram(program.Id());
  for (const ShaderProgram::Input& input : program.Inputs()) {
    // An input without a texture unit is not a sampler.
    if (input.unit < 0) continue;
    // A run-time target wins over a file texture of the same name, and an input given neither
    // reads white.
    uint32_t texture = m_Textures->White();
    if (const std::shared_ptr<RenderTexture>* target = material.RenderTextures().Find(input.name); target && *target) {
      Gl::Driver([&] { texture = m_Textures->GetTarget(**target).color; });
    } else if (const std::string* file = material.m_Textures.Find(input.name)) {
      Gl::Driver([&] { texture = m_Textures->Get(*file); });
    }
    if (m_Textures->TakeBindingsChanged()) m_Gl.ForgetTextures(), m_Gl.ForgetFramebuffers();
    m_Gl.BindTexture(input.unit, texture);
  }
  // A look of 0 is never taken as already applied, so its values are set every time.
  if (program.m_AppliedLook == look && look != 0) return;
  program.m_AppliedLook = look;
  // Clears what the previous look set, so a value this material does not name cannot linger. The
  // material's values follow, and the overrides last so that they win.
  program.ResetInputs();
  for (const auto& [name, value] : material.m_Colors.m_Items)
    if (!IsInstanced(name)) SetColorInput(program, name, value);
  for (const auto& [name, value] : material.m_Floats.m_Items)
    if (!IsInstanced(name)) SetFloatInput(program, name, value);
  if (!overrides) return;
  for (const auto& [name, value] : overrides->m_Colors.m_Items)
    if (!IsInstanced(name)) SetColorInput(program, name, value);
  for (const auto& [name, value] : overrides->m_Floats.m_Items)
    if (!IsInstanced(name)) SetFloatInput(program, name, value);
}

// A faded opaque material is drawn as a transparent one, though its own blend mode is unchanged.
void Renderer::ApplyBlend(const Material& material, bool seeThrough) {
  switch (seeThrough ? BlendMode::Transparent : material.m_Blend) {
    case BlendMode::Opaque:
      m_Gl.Disable(GL_BLEND);
      m_Gl.DepthMask(GL_TRUE);
      break;
    case BlendMode::Transparent:
      m_Gl.Enable(GL_BLEND);
      m_Gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces test depth but do not write it, so one of them does not cut out another
      // drawn after it.
      m_Gl.DepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      m_Gl.Enable(GL_BLEND);
      m_Gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
      m_Gl.DepthMask(GL_FALSE);
      break;
  }
  if (material.m_DoubleSided)
    m_Gl.Disable(GL_CULL_FACE);
  else
    m_Gl.Enable(GL_CULL_FACE);
}

// The value is remembered per program, as uniforms are, and skipped when unchanged. The program
// must be in use, which ApplyLook sees to.
void Renderer::SetInstanceBase(ShaderProgram& program, int32_t base) {
  if (program.m_InstanceBase == base || program.InstanceBaseLocation() < 0) return;
  glUniform1i(program.InstanceBaseLocation(), base);
  program.m_InstanceBase = base;
  // Counted: it stands for the vertex attributes a draw would otherwise point anew.
  m_Gl.Count();
}

// Issues the GL call for one draw. All its pieces share the first batch's program, material and
// overrides, so these are applied once.
void Renderer::DrawMeshes(const Draw& draw) {
  RenderStats& stats = m_Gl.Stats();
  const Batch& batch = m_Batches[draw.batch];
  // A material whose shader is missing draws nothing; the rest of the frame goes on.
  if (!batch.program) return;
  ApplyLook(*batch.program, *batch.material, batch.overrides, batch.key.look);
  ApplyBlend(*batch.material, batch.seeThrough);
  uint32_t instances = 0;
  for (uint32_t p = draw.firstPiece; p < draw.firstPiece + draw.pieceCount; ++p) instances += m_Pieces[p].count;
  if (draw.merged) {
    m_Gl.BindVertexArray(m_MergedVao);
    // Merged vertices carry their slot in the whole texture already, so nothing may be added to
    // it.
    SetInstanceBase(*batch.program, 0);
    const auto offset = reinterpret_cast<const void*>(draw.firstIndex * sizeof(uint32_t));
    Gl::Driver([&] { glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT, offset); });
    ++stats.m_MergedDraws;
  } else {
    // An unmerged draw has exactly one piece, all of one mesh in consecutive slots.
    const Piece& piece = m_Pieces[draw.firstPiece];
    // Must come before the bind below: an upload in here leaves no vertex array bound.
    const GpuMeshCache::Entry& gpu = GpuMesh(*piece.mesh);
    m_Gl.BindVertexArray(gpu.vao);
    SetInstanceBase(*batch.program, m_CameraSlot + static_cast<int32_t>(piece.firstInstance));
    Gl::Driver([&] {
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(piece.count));
    });
  }
  stats.m_Instances += static_cast<int32_t>(instances);
  ++stats.m_DrawCalls;
  ++stats.m_MeshDrawCalls;
}

// Gives the last finished picture as RGBA bytes, top row first, and false if there is none. It
// binds the read framebuffer directly, past m_Gl, which is reset when the next frame starts.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!m_HasFrame) return false;
  glFinish();
  width = m_Width, height = m_Height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_PictureFramebuffer);
  // Rows are written without padding, to match the buffer's size of width * height * 4.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  FlipRows(rgba, width, height);
  return true;
}

// Reads a render texture at its target's actual size, which may differ from the nominal one, and
// returns it top row first like ReadPixels. It also binds past m_Gl.
bool Renderer::ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba, int& width, int& height) {
  const TextureCache::Target& target = m_Textures->GetTarget(texture);
  glFinish();
  width = target.width, height = target.height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  FlipRows(rgba, width, height);
  return true;
}

}  // namespace Orvane::Engine::detail
