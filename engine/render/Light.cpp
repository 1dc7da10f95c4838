/*
 * Keeps the enabled lights in the registry as raw pointers, appended on enable and erased on
 * disable, and takes the front one as the sun.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

void Light::Describe(Schema<Light>& s) {
  s.Field("m_Color", &Light::m_Color);
  s.Field("m_Intensity", &Light::m_Intensity).Min(0);
}

void Light::OnEnable() { RenderRegistry::Of(*this).m_Lights.push_back(this); }
// A light left in the list would dangle once destroyed; erasing keeps the others' order.
void Light::OnDisable() { std::erase(RenderRegistry::Of(*this).m_Lights, this); }

Vector3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

Light* Light::Sun() {
  const std::vector<Light*>& lights = RenderRegistry::Current().m_Lights;
  return lights.empty() ? nullptr : lights.front();
}

}  // namespace Orvane::Engine
