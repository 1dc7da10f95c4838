#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/RenderSettings.h"

namespace Orvane::Engine {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class Object;
class ParticleBurst;
class RenderSystem;
class Runtime;
class SplineRibbon;
class TextLabel;
class VirtualCamera;

// What one runtime has to draw: its enabled render components, in the orders their static
// AllEnabled() lists document, its camera notifications and its render system. Components join
// and leave their own runtime's registry as they are enabled and disabled, with a renderer or
// without (headless); the renderer reads the registry of the runtime it draws.
class RenderRegistry {
 public:
  // The current runtime's registry (outside any runtime, the calling thread's own).
  static RenderRegistry& Current();
  static RenderRegistry& Of(Runtime& runtime);
  // The registry of the runtime `object` lives in (the current one's for an unlisted object).
  static RenderRegistry& Of(const Object& object);

  std::vector<MeshRenderer*> m_MeshRenderers;
  std::vector<ParticleBurst*> m_ParticleBursts;
  std::vector<SplineRibbon*> m_SplineRibbons;
  std::vector<TextLabel*> m_TextLabels;
  std::vector<Light*> m_Lights;
  std::vector<Environment*> m_Environments;
  std::vector<Camera*> m_Cameras;
  std::vector<VirtualCamera*> m_VirtualCameras;
  // Grows each time a virtual camera is enabled or given a priority.
  uint64_t m_NextVirtualCameraOrder = 1;
  Signal<Camera&> m_PreRender;
  Signal<Camera&> m_PostRender;
  // RenderSettings::Current() while no Environment is enabled.
  RenderSettings m_DefaultSettings;
  // The render system drawing this runtime, or null (headless).
  RenderSystem* m_System = nullptr;
};

}  // namespace Orvane::Engine
