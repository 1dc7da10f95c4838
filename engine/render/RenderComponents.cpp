/*
 * Fills the type tables that let scene and asset files name render types. Components go through
 * RegisterComponent and data assets through DataAssetTypes, each under a string equal to its C++
 * class name, so renaming a class and its string together would change the name that files must
 * use. The function keeps no state of its own; everything it does lands in those two registries.
 */
#include "engine/render/RenderComponents.h"
#include "engine/assets/DataAssetTypes.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/Environment.h"
#include "engine/render/FadeGroup.h"
#include "engine/render/FloatingTextSpawner.h"
#include "engine/render/FloatingTextStyle.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/KeepClear.h"
#include "engine/render/KeepInSight.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SplineRibbon.h"
#include "engine/render/TextLabel.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

void RegisterRenderComponents() {
  RegisterComponent<Camera>("Camera");
  RegisterComponent<VirtualCamera>("VirtualCamera");
  RegisterComponent<CameraNoise>("CameraNoise");
  RegisterComponent<CameraBrain>("CameraBrain");
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<Light>("Light");
  RegisterComponent<Environment>("Environment");
  RegisterComponent<TextLabel>("TextLabel");
  RegisterComponent<ParticleBurst>("ParticleBurst");
  RegisterComponent<SplineRibbon>("SplineRibbon");
  RegisterComponent<FloatingTextSpawner>("FloatingTextSpawner");
  RegisterComponent<FadeGroup>("FadeGroup");
  RegisterComponent<KeepInSight>("KeepInSight");
  RegisterComponent<KeepClear>("KeepClear");
  RegisterComponent<FrameTargets>("FrameTargets");
  // Each data asset type is looked up by name first and registered only when absent, so a second
  // call leaves the existing entry alone.
  if (!DataAssetTypes::Find("Material")) DataAssetTypes::Register<Material>("Material");
  if (!DataAssetTypes::Find("FloatingTextStyle")) DataAssetTypes::Register<FloatingTextStyle>("FloatingTextStyle");
  if (!DataAssetTypes::Find("RenderTexture")) DataAssetTypes::Register<RenderTexture>("RenderTexture");
}

}  // namespace Orvane::Engine
