#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/core/AllocationCounter.h"
#include "engine/render/RenderStats.h"

namespace Orvane::Engine::detail {

// The GL pipeline state the renderer sets, as last set: a call that would set what is already
// there is skipped, and each call made is counted in RenderStats::m_StateChanges. Whatever
// changes this state behind its back (a texture upload binding its texture, a library drawing
// over the window) says so with Forget...() or Reset(), after which the next call of that kind
// is made whatever it sets.
//
// Only calls of OpenGL ES 3.0 go through here, so the web build's back end keeps this as it is.
class GlState {
 public:
  static constexpr int TEXTURE_UNITS = 8;

  explicit GlState(RenderStats& stats) : m_Stats(&stats) {}
  // Counts into `stats` from now on (each frame brings its own).
  void CountInto(RenderStats& stats) { m_Stats = &stats; }
  RenderStats& Stats() const { return *m_Stats; }
  // Nothing is known any more: the next call of every kind is made.
  void Reset() { m_Known = {}; }

  void UseProgram(GLuint program) {
    if (m_Known.program && m_Program == program) return;
    glUseProgram(program), Count();
    m_Program = program, m_Known.program = true;
  }
  void BindVertexArray(GLuint vao) {
    if (m_Known.vao && m_Vao == vao) return;
    glBindVertexArray(vao), Count();
    m_Vao = vao, m_Known.vao = true;
  }
  // GL_ARRAY_BUFFER only: the element buffer is part of each vertex array.
  void BindArrayBuffer(GLuint buffer) {
    if (m_Known.arrayBuffer && m_ArrayBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer), Count();
    m_ArrayBuffer = buffer, m_Known.arrayBuffer = true;
  }
  // A 2D texture on unit `unit` (0-based).
  void BindTexture(int unit, GLuint texture) {
    const uint32_t bit = 1u << unit;
    if ((m_Known.textures & bit) && m_Textures[unit] == texture) return;
    ActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture), Count();
    m_Textures[unit] = texture, m_Known.textures |= bit;
  }
  // Binds `texture` on `unit` and makes that unit the active one, for calls that act on the
  // active unit's texture (uploads, parameters).
  void BindTextureToEdit(int unit, GLuint texture) {
    BindTexture(unit, texture);
    ActiveTexture(unit);
  }
  void ActiveTexture(int unit) {
    if (m_Known.activeUnit && m_ActiveUnit == unit) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)), Count();
    m_ActiveUnit = unit, m_Known.activeUnit = true;
  }
  // GL_FRAMEBUFFER binds both the draw and the read framebuffer.
  void BindFramebuffer(GLenum target, GLuint framebuffer) {
    const bool draw = target != GL_READ_FRAMEBUFFER, read = target != GL_DRAW_FRAMEBUFFER;
    if ((!draw || (m_Known.drawFramebuffer && m_DrawFramebuffer == framebuffer)) &&
        (!read || (m_Known.readFramebuffer && m_ReadFramebuffer == framebuffer)))
      return;
    glBindFramebuffer(target, framebuffer), Count();
    if (draw) m_DrawFramebuffer = framebuffer, m_Known.drawFramebuffer = true;
    if (read) m_ReadFramebuffer = framebuffer, m_Known.readFramebuffer = true;
  }
  void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    const Box box{x, y, w, h};
    if (m_Known.viewport && m_Viewport == box) return;
    glViewport(x, y, w, h), Count();
    m_Viewport = box, m_Known.viewport = true;
  }
  void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    const Box box{x, y, w, h};
    if (m_Known.scissor && m_Scissor == box) return;
    glScissor(x, y, w, h), Count();
    m_Scissor = box, m_Known.scissor = true;
  }
  // GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE or GL_SCISSOR_TEST.
  void Enable(GLenum cap) { Switch(cap, true); }
  void Disable(GLenum cap) { Switch(cap, false); }
  void BlendFunc(GLenum source, GLenum destination) {
    if (m_Known.blendFunc && m_BlendSource == source && m_BlendDestination == destination) return;
    glBlendFunc(source, destination), Count();
    m_BlendSource = source, m_BlendDestination = destination, m_Known.blendFunc = true;
  }
  void DepthMask(GLboolean write) {
    if (m_Known.depthMask && m_DepthMask == write) return;
    glDepthMask(write), Count();
    m_DepthMask = write, m_Known.depthMask = true;
  }

  // A call made outside (a texture or buffer upload) bound these.
  void ForgetTextures() { m_Known.textures = 0, m_Known.activeUnit = false; }
  void ForgetVertexArray() { m_Known.vao = false, m_Known.arrayBuffer = false; }
  void ForgetArrayBuffer() { m_Known.arrayBuffer = false; }
  void ForgetFramebuffers() { m_Known.drawFramebuffer = m_Known.readFramebuffer = false; }
  // State changes made and counted by hand (vertex attribute pointers, per-draw uniforms).
  void Count(int calls = 1) { m_Stats->m_StateChanges += calls; }

 private:
  struct Box {
    GLint x = 0, y = 0;
    GLsizei w = 0, h = 0;
    bool operator==(const Box&) const = default;
  };
  struct Known {
    bool program = false, vao = false, arrayBuffer = false, activeUnit = false;
    bool drawFramebuffer = false, readFramebuffer = false, viewport = false, scissor = false;
    bool blendFunc = false, depthMask = false;
    uint32_t textures = 0;  // a bit per unit
    uint32_t caps = 0;      // a bit per switch below
  };
  static int CapIndex(GLenum cap) {
    switch (cap) {
      case GL_BLEND:
        return 0;
      case GL_DEPTH_TEST:
        return 1;
      case GL_CULL_FACE:
        return 2;
      default:
        return 3;  // GL_SCISSOR_TEST
    }
  }
  void Switch(GLenum cap, bool on) {
    const uint32_t bit = 1u << CapIndex(cap);
    if ((m_Known.caps & bit) && ((m_Caps & bit) != 0) == on) return;
    on ? glEnable(cap) : glDisable(cap);
    Count();
    m_Caps = on ? (m_Caps | bit) : (m_Caps & ~bit);
    m_Known.caps |= bit;
  }

  RenderStats* m_Stats;
  Known m_Known;
  GLuint m_Program = 0, m_Vao = 0, m_ArrayBuffer = 0;
  GLuint m_Textures[TEXTURE_UNITS] = {};
  int m_ActiveUnit = 0;
  GLuint m_DrawFramebuffer = 0, m_ReadFramebuffer = 0;
  Box m_Viewport, m_Scissor;
  uint32_t m_Caps = 0;
  GLenum m_BlendSource = GL_ONE, m_BlendDestination = GL_ZERO;
  GLboolean m_DepthMask = GL_TRUE;
};

namespace Gl {

// Calls that make the driver work (draws, clears, uploads, blits, compiling): what it allocates
// meanwhile is counted as the driver's, apart from the engine's own.
template <class Call>
void Driver(Call&& call) {
  const AllocationCounter::DriverScope scope;
  call();
}

}  // namespace Gl

}  // namespace Orvane::Engine::detail
