#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/detail/CameraView.h"

namespace Orvane::Engine::detail {

class GlState;
class ShaderLibrary;

// Draws the particles of every ParticleBurst a camera sees as camera-facing discs: the blended
// ones farthest first in one instanced call, the additive ones in another. A stride above one
// thins every burst out evenly (a cheaper quality level: fewer sparks, less to fill).
class ParticlePass {
 public:
  explicit ParticlePass(ShaderLibrary& shaders);
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  // Draws one particle in `stride` of each burst (1 for all).
  void Draw(const CameraView& view, GlState& gl, int stride = 1);

 private:
  struct Instance {
    Vector4 positionSize;
    Vector4 color;
  };
  ShaderLibrary& m_Shaders;
  uint32_t m_Vao = 0, m_Corners = 0, m_Instances = 0;
  size_t m_InstanceBytes = 0;
  // One camera's particles, kept from frame to frame.
  std::vector<Instance> m_Blended, m_Additive, m_All;
  std::vector<float> m_Depths;
  std::vector<uint32_t> m_Order;
};

}  // namespace Orvane::Engine::detail
