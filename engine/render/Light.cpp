#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

std::vector<Light*> Light::s_Enabled;

void Light::Describe(Schema<Light>& s) {
  s.Field("m_Color", &Light::m_Color);
  s.Field("m_Intensity", &Light::m_Intensity).Min(0);
}

void Light::OnEnable() { s_Enabled.push_back(this); }
void Light::OnDisable() { std::erase(s_Enabled, this); }

Vector3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

Light* Light::Sun() { return s_Enabled.empty() ? nullptr : s_Enabled.front(); }

}  // namespace Orvane::Engine
