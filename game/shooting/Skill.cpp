#include "game/shooting/Skill.h"

#include "engine/core/SceneObject.h"
#include "game/shooting/Bullet.h"

namespace Orvane::RunnerGenerator {

void Skill::Describe(Engine::Schema<Skill>& s) {
  s.Field("m_SkillType", &Skill::m_SkillType);
  s.Field("m_InteractableLayers", &Skill::m_InteractableLayers);
  s.Field("m_Container", &Skill::m_Container);
  s.Method("Assembly", &Skill::Assembly);
}

void Skill::Assembly() {
  if (m_SkillActive) return;
  m_Bullet = FindInParents<Bullet>(true);
  m_SkillActive = true;
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(false);
}

void Skill::CopySettingsFrom(const Skill& source) {
  m_SkillType = source.m_SkillType;
  m_InteractableLayers = source.m_InteractableLayers;
}

}  // namespace Orvane::RunnerGenerator
