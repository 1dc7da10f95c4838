#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"

namespace Orvane::Engine {

// An off-screen image a camera can draw into (its m_TargetTexture) and a material can sample by
// the asset's name. Plain data: the renderer makes the GL objects when it first draws into it.
//
// Copies made at run time (Copy(), Camera::InstantiateTargetTexture) are owned through shared
// pointers, by the camera drawing into one and the materials showing it; the renderer lets
// their GL objects go soon after the last owner does.
class RenderTexture : public DataAsset, public std::enable_shared_from_this<RenderTexture> {
 public:
  int32_t m_Width = 256;
  int32_t m_Height = 256;
  // With a depth buffer, so a camera can draw a 3D scene into it.
  bool m_DepthBuffer = true;

  static void Describe(Schema<RenderTexture>& s);
  // A new image of the same size and kind, named after this one, with a picture of its own.
  std::shared_ptr<RenderTexture> Copy() const;
  void OnValidate(LoadIssues& issues) override;
};

}  // namespace Orvane::Engine
