#include "engine/render/detail/Renderer.h"

#include <algorithm>
#include <chrono>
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
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/OverlayPass.h"
#include "engine/render/detail/ParticlePass.h"
#include "engine/render/detail/ShaderLibrary.h"
#include "engine/render/detail/TextPass.h"
#include "engine/render/detail/TextureCache.h"

namespace Orvane::Engine::detail {

namespace {
// Room made at the start, enough for a level: batches per camera, renderers seen by a camera.
constexpr size_t RESERVED_BATCHES = 256;
constexpr size_t RESERVED_INSTANCES = 4096;

// std140 layout of the FrameData block in Common.glsl.
struct FrameUniforms {
  Matrix4 view, projection, viewProjection, inverseViewProjection;
  Vector4 cameraPosition, cameraRight, cameraUp;
  Vector4 lightDirection, lightColor, ambientSky, ambientGround;
  Vector4 fogColor, fogParams, heightFogColor, heightFogParams;
  Vector4 skyTop, skyBottom, skyParams;
};

Vector4 Rgb(const Color& c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

bool IsInstanced(const std::string& name) { return name == "_BaseColor" || name == "_Percent" || name == "_Fade"; }

// Same values in a property block's non-instanced entries give the same number, so renderers
// with equal overrides still share a draw.
uint64_t OverrideSignature(const MaterialPropertyBlock& block) {
  uint64_t h = 0;
  const auto mix = [&h](const void* data, size_t size) {
    h = Fnv1a({static_cast<const char*>(data), size}, h == 0 ? FNV_OFFSET_BASIS : h);
  };
  for (const auto& [name, value] : block.m_Colors.m_Items)
    if (!IsInstanced(name)) mix(name.data(), name.size()), mix(&value, sizeof value);
  for (const auto& [name, value] : block.m_Floats.m_Items)
    if (!IsInstanced(name)) mix(name.data(), name.size()), mix(&value, sizeof value);
  return h;
}

// Keeps the position and the scale of each axis and turns the axes to the camera's, so that -z
// (a quad's front) faces the viewer.
void FaceViewer(Matrix4& m, const CameraView& view) {
  const float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1])), sz = glm::length(Vector3(m[2]));
  m[0] = Vector4(view.right * sx, 0.0f);
  m[1] = Vector4(view.up * sy, 0.0f);
  m[2] = Vector4(view.forward * sz, 0.0f);
}

float MaxScale(const Matrix4& m) {
  return std::sqrt(std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                             glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}

void SetColorInput(const ShaderProgram& program, const std::string& name, const Color& c) {
  const ShaderProgram::Input* input = program.FindInput(name);
  if (!input) return;
  if (input->type == GL_FLOAT_VEC4) glUniform4f(input->location, c.r, c.g, c.b, c.a);
  if (input->type == GL_FLOAT_VEC3) glUniform3f(input->location, c.r, c.g, c.b);
}

// GL's rows start at the bottom; images start at the top.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height / 2; ++row)
    std::swap_ranges(rgba.begin() + row * stride, rgba.begin() + (row + 1) * stride,
                     rgba.begin() + (height - 1 - row) * stride);
}

void SetFloatInput(const ShaderProgram& program, const std::string& name, float value) {
  const ShaderProgram::Input* input = program.FindInput(name);
  if (input && input->type == GL_FLOAT) glUniform1f(input->location, value);
}
}  // namespace

namespace {
size_t HashOf(uint64_t mesh, const void* material, uint64_t overrides) {
  size_t h = std::hash<uint64_t>()(mesh);
  h ^= std::hash<const void*>()(material) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= std::hash<uint64_t>()(overrides) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
}  // namespace

Renderer::Renderer(const Config& config) : m_Config(config) {
  m_Shaders = std::make_unique<ShaderLibrary>(config.shaderFolder);
  m_Textures = std::make_unique<TextureCache>();
  glGenBuffers(1, &m_InstanceBuffer);
  m_Meshes = std::make_unique<GpuMeshCache>(m_InstanceBuffer);
  m_Text = std::make_unique<TextPass>(*m_Shaders, config.fontRegular, config.fontBold);
  m_Particles = std::make_unique<ParticlePass>(*m_Shaders);
  m_Overlay = std::make_unique<OverlayPass>(*m_Shaders);
  m_DefaultMaterial.SetAssetName("Default");
  m_DefaultMaterial.m_Shader = "Lit";

  glGenBuffers(1, &m_FrameUniforms);
  glBindBuffer(GL_UNIFORM_BUFFER, m_FrameUniforms);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_FrameUniforms);
  glGenVertexArrays(1, &m_SkyVao);

  m_Cameras.reserve(16);
  m_ShownTextures.reserve(16);
  m_Ribbons.reserve(16);
  m_Batches.reserve(RESERVED_BATCHES);
  m_Order.reserve(RESERVED_BATCHES);
  // Kept at most half full.
  m_BatchTable.resize(2 * RESERVED_BATCHES);
  m_Seen.reserve(RESERVED_INSTANCES);
  m_InstanceUpload.reserve(RESERVED_INSTANCES);
  m_InstanceDepths.reserve(RESERVED_INSTANCES);
  m_DepthOrder.reserve(RESERVED_INSTANCES);
  m_DepthSorted.reserve(RESERVED_INSTANCES);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen, as in the common game engines (see MeshData).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  m_AssetEpoch = AssetDatabase::Get().Epoch();
}

Renderer::~Renderer() {
  ReleaseWindowTargets();
  m_Text.reset();
  m_Particles.reset();
  m_Overlay.reset();
  m_Meshes.reset();
  m_Textures.reset();
  m_Shaders.reset();
  glDeleteBuffers(1, &m_FrameUniforms);
  glDeleteBuffers(1, &m_InstanceBuffer);
  glDeleteVertexArrays(1, &m_SkyVao);
}

void Renderer::ReleaseWindowTargets() {
  glDeleteFramebuffers(1, &m_SceneFramebuffer);
  glDeleteRenderbuffers(1, &m_SceneColor);
  glDeleteRenderbuffers(1, &m_SceneDepth);
  glDeleteFramebuffers(1, &m_ResolveFramebuffer);
  glDeleteTextures(1, &m_ResolveColor);
  glDeleteRenderbuffers(1, &m_ResolveDepth);
  m_SceneFramebuffer = m_SceneColor = m_SceneDepth = m_ResolveFramebuffer = m_ResolveColor = m_ResolveDepth = 0;
}

void Renderer::Resize(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  if (width == m_Width && height == m_Height && m_ResolveFramebuffer) return;
  m_Width = width, m_Height = height;
  ReleaseWindowTargets();
  CreateWindowTargets();
  m_HasFrame = false;
}

void Renderer::CreateWindowTargets() {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(m_Config.msaa, static_cast<int>(maxSamples));

  glGenFramebuffers(1, &m_ResolveFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFramebuffer);
  glGenTextures(1, &m_ResolveColor);
  glBindTexture(GL_TEXTURE_2D, m_ResolveColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Width, m_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_ResolveColor, 0);
  if (samples <= 1) {
    glGenRenderbuffers(1, &m_ResolveDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ResolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_Width, m_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_ResolveDepth);
  } else {
    glGenFramebuffers(1, &m_SceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFramebuffer);
    glGenRenderbuffers(1, &m_SceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_Width, m_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_SceneColor);
    glGenRenderbuffers(1, &m_SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, m_Width, m_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_SceneDepth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: the window's framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RenderFrame(RenderStats& stats, const Signal<int, int>* overWindow) {
  ++m_Frame;
  if (const uint64_t epoch = AssetDatabase::Get().Epoch(); epoch != m_AssetEpoch) {
    m_Textures->ForgetAssets();
    m_AssetEpoch = epoch;
  }
  if (!m_ResolveFramebuffer) Gl::Driver([&] { CreateWindowTargets(); });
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
  m_Overlay->Prepare(overlay, stats,
                     [this](const RenderTexture& picture) { return m_Textures->GetTarget(picture).color; });

  const uint32_t windowTarget = m_SceneFramebuffer ? m_SceneFramebuffer : m_ResolveFramebuffer;
  Gl::BindFramebuffer(stats, GL_FRAMEBUFFER, windowTarget);
  Gl::Viewport(stats, 0, 0, m_Width, m_Height);
  Gl::DepthMask(stats, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  Gl::Driver([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });

  // Cameras that draw into textures go first, so the window's cameras can show their images;
  // then by depth, keeping the enabled order among equals (an insertion sort: cameras are few).
  m_Cameras.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
  const auto before = [](const Camera* a, const Camera* b) {
    const bool aTexture = a->m_TargetTexture != nullptr, bTexture = b->m_TargetTexture != nullptr;
    return aTexture != bTexture ? aTexture : a->m_Depth < b->m_Depth;
  };
  for (size_t i = 1; i < m_Cameras.size(); ++i)
    for (size_t j = i; j > 0 && before(m_Cameras[j], m_Cameras[j - 1]); --j) std::swap(m_Cameras[j], m_Cameras[j - 1]);
  FindShownTextures();
  for (Camera* camera : m_Cameras) {
    // A pre-render listener may have switched this camera off (destruction waits for the frame's end).
    if (!camera->IsActiveAndEnabled()) continue;
    if (const RenderTexture* texture = camera->m_TargetTexture) {
      // Nobody would see the picture: the pass is saved.
      if (!camera->m_RenderWhenUnseen && !IsShown(texture)) {
        ++stats.m_TextureCamerasSkipped;
        continue;
      }
      ++stats.m_TextureCameras;
      const TextureCache::Target* target = nullptr;
      Gl::Driver([&] { target = &m_Textures->GetTarget(*texture); });
      RenderCamera(*camera, target->framebuffer, target->width, target->height, stats);
    } else {
      RenderCamera(*camera, windowTarget, m_Width, m_Height, stats);
    }
  }

  Gl::BindFramebuffer(stats, GL_FRAMEBUFFER, windowTarget);
  m_Overlay->DrawOverWindow(overlay, m_Width, m_Height, stats);
  if (overWindow && !overWindow->Empty()) {
    overWindow->Raise(m_Width, m_Height);
    // Whatever its listeners bound, the resolve below reads the window's picture.
    Gl::BindFramebuffer(stats, GL_FRAMEBUFFER, windowTarget);
  }

  if (m_SceneFramebuffer) {
    Gl::BindFramebuffer(stats, GL_READ_FRAMEBUFFER, m_SceneFramebuffer);
    Gl::BindFramebuffer(stats, GL_DRAW_FRAMEBUFFER, m_ResolveFramebuffer);
    Gl::Driver(
        [&] { glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST); });
  }
  Gl::BindFramebuffer(stats, GL_READ_FRAMEBUFFER, m_ResolveFramebuffer);
  Gl::BindFramebuffer(stats, GL_DRAW_FRAMEBUFFER, 0);
  Gl::Driver(
      [&] { glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST); });
  Gl::BindFramebuffer(stats, GL_FRAMEBUFFER, 0);
  m_HasFrame = true;
  Gl::Driver([&] { m_Meshes->Collect(m_Frame); });
  // Run-time textures go with their last owner; a look every second is soon enough.
  if (m_Frame % 60 == 0) Gl::Driver([&] { m_Textures->CollectReleased(); });
}

bool Renderer::IsShown(const RenderTexture* texture) const {
  return std::find(m_ShownTextures.begin(), m_ShownTextures.end(), texture) != m_ShownTextures.end();
}

void Renderer::FindShownTextures() {
  m_ShownTextures.clear();
  bool wanted = false;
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
      if (!view.Sees(center, mesh->BoundsRadius() * MaxScale(model))) continue;
      for (const auto& [name, texture] : material->RenderTextures().m_Items) show(texture.get());
      for (const auto& [name, value] : material->m_Textures.m_Items)
        show(dynamic_cast<const RenderTexture*>(AssetDatabase::Get().Find(value)));
    }
  }
}

void Renderer::RenderCamera(Camera& camera, uint32_t framebuffer, int targetWidth, int targetHeight,
                            RenderStats& stats) {
  Camera::PreRender().Raise(camera);
  const Vector4& v = camera.m_Viewport;
  const int x = static_cast<int>(std::lround(v.x * targetWidth)), y = static_cast<int>(std::lround(v.y * targetHeight));
  const int w = std::max(1, static_cast<int>(std::lround(v.z * targetWidth)));
  const int h = std::max(1, static_cast<int>(std::lround(v.w * targetHeight)));
  Gl::BindFramebuffer(stats, GL_FRAMEBUFFER, framebuffer);
  Gl::Viewport(stats, x, y, w, h);
  Gl::Scissor(stats, x, y, w, h);
  Gl::Enable(stats, GL_SCISSOR_TEST);

  CameraView view;
  view.Build(camera, static_cast<float>(w) / static_cast<float>(h));
  UploadFrameUniforms(view);
  Clear(camera, stats);
  if (camera.m_Clear == CameraClear::Sky) DrawSky(stats);

  const auto prepareStart = std::chrono::steady_clock::now();
  CollectBatches(view, stats);
  // Opaque first, grouped by program to spare state changes; then blended ones farthest first.
  m_Order.resize(m_Batches.size());
  std::iota(m_Order.begin(), m_Order.end(), 0u);
  std::sort(m_Order.begin(), m_Order.end(), [this](uint32_t a, uint32_t b) {
    const Batch &x = m_Batches[a], &y = m_Batches[b];
    if (x.blended != y.blended) return y.blended;
    if (x.material->m_Queue != y.material->m_Queue) return x.material->m_Queue < y.material->m_Queue;
    if (x.blended) return x.farthest > y.farthest;
    if (x.program != y.program) return x.program < y.program;
    return x.material < y.material;
  });
  PlaceInstances();
  stats.m_PrepareMilliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prepareStart).count();
  Gl::BindBuffer(stats, GL_ARRAY_BUFFER, m_InstanceBuffer);
  const size_t bytes = m_InstanceUpload.size() * sizeof(InstanceData);
  Gl::Driver([&] {
    if (bytes > m_InstanceCapacity) {
      m_InstanceCapacity = std::max(bytes, m_InstanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_InstanceUpload.data());
  });
  for (uint32_t index : m_Order) DrawBatch(m_Batches[index], stats);

  Gl::Disable(stats, GL_CULL_FACE);
  Gl::Enable(stats, GL_BLEND);
  Gl::DepthMask(stats, GL_FALSE);
  Gl::BlendFunc(stats, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  m_Text->Draw(view, stats);
  m_Particles->Draw(view, stats);
  m_Overlay->DrawForCamera(Overlay::Current(), view, x, y, w, h, stats);
  Gl::Disable(stats, GL_BLEND);
  Gl::DepthMask(stats, GL_TRUE);
  Gl::Disable(stats, GL_SCISSOR_TEST);
  Gl::BindVertexArray(stats, 0);
  Gl::UseProgram(stats, 0);
  ++stats.m_Cameras;
  Camera::PostRender().Raise(camera);
}

void Renderer::UploadFrameUniforms(const CameraView& view) {
  const RenderSettings& s = RenderSettings::Current();
  FrameUniforms u;
  u.view = view.view;
  u.projection = view.projection;
  u.viewProjection = view.viewProjection;
  u.inverseViewProjection = glm::inverse(view.viewProjection);
  u.cameraPosition = Vector4(view.position, Time::GameTime());
  u.cameraRight = Vector4(view.right, 0.0f);
  u.cameraUp = Vector4(view.up, 0.0f);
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

void Renderer::Clear(Camera& camera, RenderStats& stats) {
  Gl::DepthMask(stats, GL_TRUE);
  Gl::Driver([&] {
    switch (camera.m_Clear) {
      case CameraClear::Sky:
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

void Renderer::DrawSky(RenderStats& stats) {
  ShaderProgram* sky = nullptr;
  Gl::Driver([&] { sky = m_Shaders->Get("Sky"); });
  if (!sky) {
    const Color c = RenderSettings::Current().m_SkyBottomColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    Gl::Driver([] { glClear(GL_COLOR_BUFFER_BIT); });
    return;
  }
  Gl::UseProgram(stats, sky->Id());
  Gl::Disable(stats, GL_DEPTH_TEST);
  Gl::DepthMask(stats, GL_FALSE);
  Gl::Disable(stats, GL_CULL_FACE);
  Gl::BindVertexArray(stats, m_SkyVao);
  Gl::Driver([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
  ++stats.m_DrawCalls;
  Gl::Enable(stats, GL_DEPTH_TEST);
  Gl::DepthMask(stats, GL_TRUE);
}

void Renderer::GrowBatchTable() {
  std::vector<BatchSlot> table(m_BatchTable.size() * 2);
  const size_t mask = table.size() - 1;
  for (uint32_t i = 0; i < m_Batches.size(); ++i) {
    const BatchKey& k = m_Batches[i].key;
    size_t at = HashOf(k.mesh, k.material, k.overrides) & mask;
    while (table[at].stamp == m_BatchStamp) at = (at + 1) & mask;
    table[at] = {k, i, m_BatchStamp};
  }
  m_BatchTable.swap(table);
}

uint32_t Renderer::FindBatch(const BatchKey& key, const MeshData* mesh, const Material* material,
                             const MaterialPropertyBlock& block) {
  const size_t mask = m_BatchTable.size() - 1;
  size_t at = HashOf(key.mesh, key.material, key.overrides) & mask;
  for (; m_BatchTable[at].stamp == m_BatchStamp; at = (at + 1) & mask)
    if (m_BatchTable[at].key == key) return m_BatchTable[at].batch;
  const uint32_t index = static_cast<uint32_t>(m_Batches.size());
  Batch& batch = m_Batches.emplace_back();
  batch.key = key;
  batch.mesh = mesh;
  batch.material = material;
  Gl::Driver([&] { batch.program = m_Shaders->Get(material->m_Shader, mesh->HasBlendShapes()); });
  batch.overrides = key.overrides ? &block : nullptr;
  batch.blended = material->m_Blend != BlendMode::Opaque || key.seeThrough;
  m_BatchTable[at] = {key, index, m_BatchStamp};
  if (2 * m_Batches.size() >= m_BatchTable.size()) GrowBatchTable();
  return index;
}

void Renderer::CollectBatches(const CameraView& view, RenderStats& stats) {
  m_Batches.clear();
  m_Seen.clear();
  // A new stamp empties the whole table at once.
  if (++m_BatchStamp == 0) {
    for (BatchSlot& slot : m_BatchTable) slot.stamp = 0;
    m_BatchStamp = 1;
  }
  const Camera& camera = *view.camera;
  BatchKey lastKey{0, nullptr, 0, false};
  uint32_t lastBatch = 0;
  for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
    if (!camera.SeesLayer(renderer->GetSceneObject().Layer())) continue;
    const MeshData* mesh = renderer->Mesh();
    if (!mesh || mesh->m_Indices.empty()) continue;
    Matrix4 model = renderer->GetTransform().LocalToWorld();
    const Vector3 center = Vector3(model * Vector4(mesh->BoundsCenter(), 1.0f));
    if (!view.Sees(center, mesh->BoundsRadius() * MaxScale(model))) {
      ++stats.m_Culled;
      continue;
    }
    if (renderer->m_FaceCamera) FaceViewer(model, view);
    const Material* material = renderer->m_Material ? renderer->m_Material : &m_DefaultMaterial;
    const MaterialPropertyBlock& block = renderer->m_Properties;
    // "_Fade" multiplies the alpha; an opaque material faded draws with the blended ones.
    const float* fadeValue = block.m_Floats.Find("_Fade");
    const float fade = fadeValue ? std::clamp(*fadeValue, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0.0f) continue;
    const bool seeThrough = fade < 1.0f && material->m_Blend == BlendMode::Opaque;
    const BatchKey key{mesh->Id(), material, block.Empty() ? 0 : OverrideSignature(block), seeThrough};
    // Neighbours in the list often share a batch (a row of coins): skip the lookup then.
    const uint32_t index = !m_Batches.empty() && key == lastKey ? lastBatch : FindBatch(key, mesh, material, block);
    lastKey = key, lastBatch = index;
    Batch& batch = m_Batches[index];
    const Color* tint = block.m_Colors.Find("_BaseColor");
    const Color color = tint ? *tint : material->GetColor("_BaseColor");
    const float* percent = block.m_Floats.Find("_Percent");
    float depth = 0.0f;
    if (batch.blended) {
      depth = view.Depth(center);
      batch.farthest = std::max(batch.farthest, depth);
    }
    ++batch.count;
    Vector4 morph(0.0f);
    if (mesh->HasBlendShapes()) {
      const std::vector<float>& weights = renderer->m_BlendShapeWeights;
      for (size_t i = 0; i < MeshData::MAX_GPU_BLEND_SHAPES && i < weights.size(); ++i)
        morph[static_cast<int>(i)] = weights[i] * 0.01f;
    }
    m_Seen.push_back({index,
                      depth,
                      {model, Vector4(color.r, color.g, color.b, color.a * fade),
                       Vector4(percent ? *percent : material->GetFloat("_Percent", 1.0f), 0, 0, 0), morph}});
  }
}

void Renderer::PlaceInstances() {
  size_t next = 0;
  for (uint32_t index : m_Order) {
    m_Batches[index].firstInstance = next;
    next += m_Batches[index].count;
  }
  m_InstanceUpload.resize(next);
  m_InstanceDepths.resize(next);
  // In the order seen within each batch, as the renderers are listed.
  for (const Seen& seen : m_Seen) {
    Batch& batch = m_Batches[seen.batch];
    const size_t at = batch.firstInstance + batch.placed++;
    m_InstanceUpload[at] = seen.instance;
    m_InstanceDepths[at] = seen.depth;
  }
  for (const Batch& batch : m_Batches) {
    if (!batch.blended || batch.count < 2) continue;
    const size_t first = batch.firstInstance;
    m_DepthOrder.resize(batch.count);
    std::iota(m_DepthOrder.begin(), m_DepthOrder.end(), 0u);
    std::sort(m_DepthOrder.begin(), m_DepthOrder.end(),
              [&](uint32_t a, uint32_t b) { return m_InstanceDepths[first + a] > m_InstanceDepths[first + b]; });
    m_DepthSorted.clear();
    for (uint32_t k : m_DepthOrder) m_DepthSorted.push_back(m_InstanceUpload[first + k]);
    std::copy(m_DepthSorted.begin(), m_DepthSorted.end(),
              m_InstanceUpload.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

void Renderer::ApplyMaterial(const ShaderProgram& program, const Material& material,
                             const MaterialPropertyBlock* overrides, RenderStats& stats) {
  program.ResetInputs(m_Textures->White());
  for (const auto& [name, value] : material.m_Colors.m_Items)
    if (!IsInstanced(name)) SetColorInput(program, name, value);
  for (const auto& [name, value] : material.m_Floats.m_Items)
    if (!IsInstanced(name)) SetFloatInput(program, name, value);
  for (const auto& [name, value] : material.m_Textures.m_Items) {
    const ShaderProgram::Input* input = program.FindInput(name);
    if (!input || input->unit < 0) continue;
    uint32_t texture = 0;
    Gl::Driver([&, &file = value] { texture = m_Textures->Get(file); });
    Gl::BindTexture(stats, GL_TEXTURE0 + input->unit, texture);
  }
  for (const auto& [name, value] : material.RenderTextures().m_Items) {
    const ShaderProgram::Input* input = program.FindInput(name);
    if (!input || input->unit < 0 || !value) continue;
    uint32_t texture = 0;
    Gl::Driver([&, &rt = *value] { texture = m_Textures->GetTarget(rt).color; });
    Gl::BindTexture(stats, GL_TEXTURE0 + input->unit, texture);
  }
  glActiveTexture(GL_TEXTURE0);
  if (!overrides) return;
  for (const auto& [name, value] : overrides->m_Colors.m_Items)
    if (!IsInstanced(name)) SetColorInput(program, name, value);
  for (const auto& [name, value] : overrides->m_Floats.m_Items)
    if (!IsInstanced(name)) SetFloatInput(program, name, value);
}

void Renderer::DrawBatch(const Batch& batch, RenderStats& stats) {
  if (!batch.program || batch.count == 0) return;
  const Material& material = *batch.material;
  Gl::UseProgram(stats, batch.program->Id());
  ApplyMaterial(*batch.program, material, batch.overrides, stats);
  switch (batch.key.seeThrough ? BlendMode::Transparent : material.m_Blend) {
    case BlendMode::Opaque:
      Gl::Disable(stats, GL_BLEND);
      Gl::DepthMask(stats, GL_TRUE);
      break;
    case BlendMode::Transparent:
      Gl::Enable(stats, GL_BLEND);
      Gl::BlendFunc(stats, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      Gl::DepthMask(stats, GL_FALSE);
      break;
    case BlendMode::Additive:
      Gl::Enable(stats, GL_BLEND);
      Gl::BlendFunc(stats, GL_SRC_ALPHA, GL_ONE);
      Gl::DepthMask(stats, GL_FALSE);
      break;
  }
  if (material.m_DoubleSided)
    Gl::Disable(stats, GL_CULL_FACE);
  else
    Gl::Enable(stats, GL_CULL_FACE);

  const GpuMeshCache::Entry* gpu = nullptr;
  Gl::Driver([&] { gpu = &m_Meshes->Get(*batch.mesh, m_Frame); });
  Gl::BindVertexArray(stats, gpu->vao);
  Gl::BindBuffer(stats, GL_ARRAY_BUFFER, m_InstanceBuffer);
  const size_t base = batch.firstInstance * sizeof(InstanceData);
  const auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(INSTANCE_FIRST_LOCATION + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(offsetof(InstanceData, model) + column * sizeof(Vector4)));
  glVertexAttribPointer(INSTANCE_FIRST_LOCATION + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        at(offsetof(InstanceData, color)));
  glVertexAttribPointer(INSTANCE_FIRST_LOCATION + 5, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        at(offsetof(InstanceData, params)));
  glVertexAttribPointer(INSTANCE_FIRST_LOCATION + 6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        at(offsetof(InstanceData, morph)));
  stats.m_StateChanges += 7;
  if (batch.mesh->m_Colors.empty()) glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  Gl::Driver([&] {
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
  });
  ++stats.m_DrawCalls;
  ++stats.m_Batches;
  stats.m_Instances += static_cast<int32_t>(batch.count);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!m_HasFrame) return false;
  glFinish();
  width = m_Width, height = m_Height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  FlipRows(rgba, width, height);
  return true;
}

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
