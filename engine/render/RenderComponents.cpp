#include "engine/render/RenderComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

void RegisterRenderComponents() {
  RegisterComponent<Camera>("Camera");
  RegisterComponent<VirtualCamera>("VirtualCamera");
  RegisterComponent<CameraNoise>("CameraNoise");
  RegisterComponent<CameraBrain>("CameraBrain");
  if (!DataAssetTypes::Find("RenderTexture")) DataAssetTypes::Register<RenderTexture>("RenderTexture");
}

}  // namespace Orvane::Engine
