/*
 * Lets a skill act as a reward that sends itself out in an event, and as a bullet's copy that
 * takes a source skill's settings and binds once to its carrier.
 */
#include "game/shooting/Skill.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/shooting/Bullet.h"

namespace Orvane::RunnerGenerator {

void Skill::Describe(Engine::Schema<Skill>& s) {
  s.Inherit<Reward>();
  s.Field("m_SkillType", &Skill::m_SkillType).Values({0, 1, 2, 3});
  s.Field("m_InteractableLayers", &Skill::m_InteractableLayers);
  s.Method("Assembly", &Skill::Assembly);
}

void Skill::OnStart() {
  Reward::OnStart();
  // Making the entry here leaves Announce only a value to replace; try_emplace keeps an entry that
  // already exists.
  if (!m_Source) m_AddSkillParams.try_emplace(Managers::EventKeys::Skill, Engine::Ref<Engine::Object>());
}

void Skill::Announce(IRewardReceiver&) {
  // The parameter table is kept: giving a reward in play allocates nothing.
  m_AddSkillParams[Managers::EventKeys::Skill] = Engine::Ref<Engine::Object>(this);
  Managers::EventManager::TriggerEvent(Managers::Events::AddSkill, m_AddSkillParams);
}

void Skill::Assembly() {
  if (m_SkillActive) return;
  m_Bullet = FindInParents<Bullet>(true);
  m_SkillActive = true;
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(false);
}

void Skill::CopySettingsFrom(const Skill& source) {
  // m_Bullet and m_SkillActive are left alone, so copying settings neither binds nor unbinds this
  // skill.
  m_SkillType = source.m_SkillType;
  m_InteractableLayers = source.m_InteractableLayers;
}

}  // namespace Orvane::RunnerGenerator
