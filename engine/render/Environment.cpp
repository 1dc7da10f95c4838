#include "engine/render/Environment.h"

#include <algorithm>

#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

std::vector<Environment*> Environment::s_Enabled;

void Environment::Describe(Schema<Environment>& s) { s.Inherit<RenderSettings>(); }

void Environment::OnValidate(LoadIssues& issues) {
  if (m_Fog && m_FogEnd <= m_FogStart) issues.Error("m_FogEnd", "must be greater than m_FogStart");
  if (m_HeightFogDensity < 0.0f) issues.Error("m_HeightFogDensity", "must not be negative");
}

void Environment::OnEnable() { s_Enabled.push_back(this); }
void Environment::OnDisable() { std::erase(s_Enabled, this); }

Environment* Environment::Active() { return s_Enabled.empty() ? nullptr : s_Enabled.back(); }

}  // namespace Orvane::Engine
