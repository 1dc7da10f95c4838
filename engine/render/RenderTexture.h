#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"

namespace Orvane::Engine {

// An off-screen image a camera can draw into (its m_TargetTexture) and a material can sample by
// the asset's name. Plain data: the renderer makes the GL objects when it first draws into it.
class RenderTexture : public DataAsset {
 public:
  int32_t m_Width = 256;
  int32_t m_Height = 256;
  // With a depth buffer, so a camera can draw a 3D scene into it.
  bool m_DepthBuffer = true;

  static void Describe(Schema<RenderTexture>& s);
  void OnValidate(LoadIssues& issues) override;
};

}  // namespace Orvane::Engine
