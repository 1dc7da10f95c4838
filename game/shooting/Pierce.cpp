#include "game/shooting/Pierce.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"

namespace Orvane::RunnerGenerator {

void Pierce::Describe(Engine::Schema<Pierce>& s) {
  s.Inherit<Skill>();
  s.Field("m_PierceCount", &Pierce::m_PierceCount).Min(0);
  s.Field("m_Range", &Pierce::m_Range);
}

void Pierce::CopySettingsFrom(const Skill& source) {
  Skill::CopySettingsFrom(source);
  m_PiercedCount = 0;
  if (const auto* pierce = dynamic_cast<const Pierce*>(&source)) {
    m_PierceCount = pierce->m_PierceCount;
    m_Range = pierce->m_Range;
  }
}

void Pierce::Apply(Engine::Component* target) {
  auto* object = dynamic_cast<Game::IDamageable*>(target);
  if (!object || !object->TakesSkills()) return;
  Bullet* bullet = m_Bullet.Get();
  const int32_t passed = m_PiercedCount;
  object->Damage(bullet, GetTransform().Position());
  if (passed < m_PierceCount) {
    ++m_PiercedCount;
    return;
  }
  if (bullet) bullet->Deactive();
  m_SkillActive = false;
}

}  // namespace Orvane::RunnerGenerator
