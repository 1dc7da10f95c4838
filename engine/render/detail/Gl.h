#pragma once

#include <epoxy/gl.h>

#include "engine/core/AllocationCounter.h"
#include "engine/render/RenderStats.h"

namespace Orvane::Engine::detail::Gl {

// The renderer's calls that change GL pipeline state go through here and are counted in
// RenderStats::m_StateChanges.
inline void UseProgram(RenderStats& s, GLuint program) { glUseProgram(program), ++s.m_StateChanges; }
inline void BindVertexArray(RenderStats& s, GLuint vao) { glBindVertexArray(vao), ++s.m_StateChanges; }
inline void BindBuffer(RenderStats& s, GLenum target, GLuint buffer) {
  glBindBuffer(target, buffer), ++s.m_StateChanges;
}
inline void BindTexture(RenderStats& s, GLenum unit, GLuint texture) {
  glActiveTexture(unit), glBindTexture(GL_TEXTURE_2D, texture), ++s.m_StateChanges;
}
inline void BindFramebuffer(RenderStats& s, GLenum target, GLuint framebuffer) {
  glBindFramebuffer(target, framebuffer), ++s.m_StateChanges;
}
inline void Viewport(RenderStats& s, GLint x, GLint y, GLsizei w, GLsizei h) {
  glViewport(x, y, w, h), ++s.m_StateChanges;
}
inline void Scissor(RenderStats& s, GLint x, GLint y, GLsizei w, GLsizei h) {
  glScissor(x, y, w, h), ++s.m_StateChanges;
}
inline void Enable(RenderStats& s, GLenum cap) { glEnable(cap), ++s.m_StateChanges; }
inline void Disable(RenderStats& s, GLenum cap) { glDisable(cap), ++s.m_StateChanges; }
inline void BlendFunc(RenderStats& s, GLenum source, GLenum destination) {
  glBlendFunc(source, destination), ++s.m_StateChanges;
}
inline void DepthMask(RenderStats& s, GLboolean write) { glDepthMask(write), ++s.m_StateChanges; }

// Calls that make the driver work (draws, clears, uploads, blits, compiling): what it allocates
// meanwhile is counted as the driver's, apart from the engine's own.
template <class Call>
void Driver(Call&& call) {
  const AllocationCounter::DriverScope scope;
  call();
}

}  // namespace Orvane::Engine::detail::Gl
