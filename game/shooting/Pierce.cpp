/*
 * Damages the track object a bullet meets and then counts it as passed or ends the bullet. With
 * m_PierceCount at 1, the first hit finds a count of 0 and passes; the second finds 1 and switches
 * the bullet off.
 */
#include "game/shooting/Pierce.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"

namespace Orvane::RunnerGenerator {

namespace {
// Targets one bullet passes through.
constexpr int32_t MAX_PIERCED = 64;
}  // namespace

void Pierce::Describe(Engine::Schema<Pierce>& s) {
  s.Inherit<Skill>();
  s.Field("m_PierceCount", &Pierce::m_PierceCount).Range(0, MAX_PIERCED);
  s.Field("m_Range", &Pierce::m_Range);
}

void Pierce::CopySettingsFrom(const Skill& source) {
  Skill::CopySettingsFrom(source);
  // Cleared before the cast, so a source of another kind still starts a fresh count.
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
