/*
 * Registers scene-placed render settings with their runtime while they are enabled, and checks
 * their fog values.
 */
#include "engine/render/Environment.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

void Environment::Describe(Schema<Environment>& s) { s.Inherit<RenderSettings>(); }

void Environment::OnValidate(LoadIssues& issues) {
  // The fog distances are checked only while fog is on, so unused values raise no error.
  if (m_Fog && m_FogEnd <= m_FogStart) issues.Error("m_FogEnd", "must be greater than m_FogStart");
  if (m_HeightFogDensity < 0.0f) issues.Error("m_HeightFogDensity", "must not be negative");
}

void Environment::OnEnable() { RenderRegistry::Of(*this).m_Environments.push_back(this); }
void Environment::OnDisable() { std::erase(RenderRegistry::Of(*this).m_Environments, this); }

Environment* Environment::Active() {
  const std::vector<Environment*>& environments = RenderRegistry::Current().m_Environments;
  // The newest is at the back; disabling it puts the one enabled before it in force again.
  return environments.empty() ? nullptr : environments.back();
}

}  // namespace Orvane::Engine
