/*
 * Turns the live particles of the enabled bursts into instances of one quad and draws them for a
 * camera. Draw filters by layer and visibility, sorts the alpha-blended ones by depth, and puts
 * the additive ones behind them in a single upload, so two ranges of one buffer serve the two
 * draws. The lists and the buffer keep their capacity between calls, and their contents are
 * rebuilt for each camera. Blending must already be enabled by the caller; Draw only switches the
 * blend function and leaves it at the ordinary alpha one.
 */
#include "engine/render/detail/ParticlePass.h"

#include <algorithm>
#include <numeric>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/ShaderLibrary.h"

namespace Orvane::Engine::detail {

namespace {
// Room made at the start for the particles one camera sees (a burst over every gate of a row
// and the confetti over the level-complete banner at once).
constexpr size_t RESERVED_PARTICLES = 8192;
}  // namespace

ParticlePass::ParticlePass(ShaderLibrary& shaders) : m_Shaders(shaders) {
  for (auto* list : {&m_Blended, &m_Additive, &m_All}) list->reserve(RESERVED_PARTICLES);
  m_Depths.reserve(RESERVED_PARTICLES);
  m_Order.reserve(RESERVED_PARTICLES);
  // Two triangles forming a unit square around the origin, drawn once per particle.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &m_Vao);
  glGenBuffers(1, &m_Corners);
  glGenBuffers(1, &m_Instances);
  glBindVertexArray(m_Vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_Corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
  // A divisor of 1 steps these attributes per particle instead of per corner. Their pointers are
  // set in Draw, because the starting offset differs between the two ranges.
  for (GLuint location : {1u, 2u}) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &m_Corners);
  glDeleteBuffers(1, &m_Instances);
  glDeleteVertexArrays(1, &m_Vao);
}

void ParticlePass::Draw(const CameraView& view, GlState& gl, int stride) {
  RenderStats& stats = gl.Stats();
  m_Blended.clear();
  m_Additive.clear();
  m_Depths.clear();
  for (const ParticleBurst* burst : ParticleBurst::AllEnabled()) {
    if (!burst->IsPlaying() || !view.camera->SeesLayer(burst->GetSceneObject().Layer())) continue;
    const std::vector<ParticleBurst::Particle>& particles = burst->Particles();
    // A stride of 3 over 10 particles takes numbers 0, 3, 6 and 9. The lower bound of 1 keeps a
    // stride of zero from looping forever.
    for (size_t i = 0; i < particles.size(); i += static_cast<size_t>(std::max(1, stride))) {
      const ParticleBurst::Particle& p = particles[i];
      const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const float size = Math::LerpUnclamped(burst->m_Size.x, burst->m_Size.y, life);
      // The size doubles as the radius of the visibility test; particles shrunk to nothing are
      // dropped here too.
      if (size <= 0.0f || !view.Sees(p.position, size)) continue;
      const Color c = burst->m_ColorOverLife.Evaluate(life);
      const Instance instance{Vector4(p.position, size), Vector4(c.r, c.g, c.b, c.a)};
      if (burst->m_Additive) {
        m_Additive.push_back(instance);
      } else {
        m_Blended.push_back(instance);
        // Filled in step with m_Blended, so one index serves both lists in the sort below.
        m_Depths.push_back(view.Depth(p.position));
      }
    }
  }
  if (m_Blended.empty() && m_Additive.empty()) return;
  ShaderProgram* program = nullptr;
  Gl::Driver([&] { program = m_Shaders.Get("Particle"); });
  if (!program) return;

  // Sorts indices by depth and then copies the instances once in that order. The additive ones are
  // left unsorted, since adding light gives the same sum in any order.
  m_Order.resize(m_Blended.size());
  std::iota(m_Order.begin(), m_Order.end(), 0u);
  std::sort(m_Order.begin(), m_Order.end(), [&](uint32_t a, uint32_t b) { return m_Depths[a] > m_Depths[b]; });
  m_All.clear();
  for (uint32_t i : m_Order) m_All.push_back(m_Blended[i]);
  m_All.insert(m_All.end(), m_Additive.begin(), m_Additive.end());

  gl.UseProgram(program->Id());
  gl.BindVertexArray(m_Vao);
  gl.BindArrayBuffer(m_Instances);
  const size_t bytes = m_All.size() * sizeof(Instance);
  Gl::Driver([&] {
    // Doubles at least, so a growing burst does not reallocate the buffer every frame.
    if (bytes > m_InstanceBytes) {
      m_InstanceBytes = std::max(bytes, 2 * m_InstanceBytes);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_All.data());
  });
  // The instanced draw call takes no first instance, so the two per-instance attributes are
  // pointed at the range's first one instead. The vertex array and the instance buffer must still
  // be bound.
  const auto draw = [&](size_t first, size_t count) {
    if (count == 0) return;
    const size_t base = first * sizeof(Instance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + sizeof(Vector4)));
    gl.Count(2);
    Gl::Driver([&] { glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count)); });
    ++stats.m_DrawCalls;
    stats.m_Particles += static_cast<int32_t>(count);
  };
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  draw(0, m_Blended.size());
  // The additive range starts right after the blended ones, so their count is also its first
  // index.
  if (!m_Additive.empty()) gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
  draw(m_Blended.size(), m_Additive.size());
  // Puts back the blend function the camera's pass had set before calling Draw.
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace Orvane::Engine::detail
