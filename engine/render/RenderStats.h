#pragma once

#include <cstdint>

namespace Orvane::Engine {

// What the renderer did in one frame, for benchmarks and the debug panel.
struct RenderStats {
  int32_t m_DrawCalls = 0;
  // Calls that change GL pipeline state: program, vertex array, buffer, texture (and texture
  // unit) and framebuffer bindings, viewport and scissor, blend, depth and cull switches, and a
  // mesh draw's first instance slot. Calls that would set what is already set are not made.
  // Material uniform uploads are not counted.
  int32_t m_StateChanges = 0;
  // Meshes drawn with their looks (a look: a material but for its per-instance values, and the
  // renderer's overrides), each once per camera however many renderers show it.
  int32_t m_Batches = 0;
  int32_t m_Instances = 0;
  // Draw calls of meshes (included in m_DrawCalls), and of those the ones that drew the
  // batches of several small meshes of one look at once.
  int32_t m_MeshDrawCalls = 0;
  int32_t m_MergedDraws = 0;
  // Renderers left out because they were outside a camera's view.
  int32_t m_Culled = 0;
  int32_t m_Cameras = 0;
  // Cameras that drew into render textures, and those left out because nothing on screen
  // showed their picture or a later camera drew all of their part of it anew.
  int32_t m_TextureCameras = 0;
  int32_t m_TextureCamerasSkipped = 0;
  int32_t m_TextLabels = 0;
  int32_t m_Particles = 0;
  // The 2D overlay's share of the draw calls (included in m_DrawCalls), and its quads.
  int32_t m_OverlayDrawCalls = 0;
  int32_t m_OverlayQuads = 0;
  // CPU time of the render step, milliseconds, including whatever the GL driver does on this
  // thread (with a software driver that is the drawing itself).
  double m_CpuMilliseconds = 0.0;
  // The renderer's own share: walking renderers, culling, batching and packing instance data.
  double m_PrepareMilliseconds = 0.0;
  // Time the overlay's submitters took to fill it (an interface's batching), inside the above.
  double m_OverlayMilliseconds = 0.0;
};

}  // namespace Orvane::Engine
