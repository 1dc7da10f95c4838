#pragma once

#include "engine/assets/Schema.h"
#include "game/shooting/Skill.h"

namespace Orvane::RunnerGenerator {

// Three bullets fanned out per volley (with DoubleShot, the six-bullet pattern). The weapon
// reads it by its kind when it learns it; bullets never carry it.
class TripleShot : public Skill {
 public:
  TripleShot() { m_SkillType = SkillType::TripleShot; }
  static void Describe(Engine::Schema<TripleShot>& s) { s.Inherit<Skill>(); }
};

}  // namespace Orvane::RunnerGenerator
