/*
 * Overrides the global fog switch around one camera's render. While the component is enabled, the
 * handler before a render saves the switch and sets AllowFog, and the handler after it writes the
 * saved value back.
 */
#include "game/core/NoFogForCamera.h"

#include "engine/assets/Schema.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Orvane::Core::Utilities {

void NoFogForCamera::Describe(Engine::Schema<NoFogForCamera>& s) { s.Field("AllowFog", &NoFogForCamera::AllowFog); }

void NoFogForCamera::OnEnable() {
  m_PreListener = Engine::Camera::PreRender().Add([this](Engine::Camera& c) { BeforeRender(c); });
  m_PostListener = Engine::Camera::PostRender().Add([this](Engine::Camera& c) { AfterRender(c); });
}

void NoFogForCamera::OnDisable() {
  // The listeners capture this, so they have to go when the component is disabled.
  Engine::Camera::PreRender().Remove(m_PreListener);
  Engine::Camera::PostRender().Remove(m_PostListener);
}

void NoFogForCamera::BeforeRender(Engine::Camera& camera) {
  // Every camera's notification reaches every listener; only this object's camera counts.
  if (&camera.GetSceneObject() != &GetSceneObject()) return;
  Engine::RenderSettings& settings = Engine::RenderSettings::Current();
  // Read afresh on each render, before the overwrite, so a fog change made between frames
  // survives.
  FogOn = settings.m_Fog;
  settings.m_Fog = AllowFog;
}

void NoFogForCamera::AfterRender(Engine::Camera& camera) {
  if (&camera.GetSceneObject() != &GetSceneObject()) return;
  Engine::RenderSettings::Current().m_Fog = FogOn;
}

}  // namespace Orvane::Core::Utilities
