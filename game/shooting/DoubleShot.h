#pragma once

#include "engine/assets/Schema.h"
#include "game/shooting/Skill.h"

namespace Orvane::RunnerGenerator {

// Two bullets side by side per muzzle volley (with TripleShot, the six-bullet pattern). The
// weapon reads it by its kind when it learns it; bullets never carry it.
class DoubleShot : public Skill {
 public:
  DoubleShot() { m_SkillType = SkillType::DoubleShot; }
  static void Describe(Engine::Schema<DoubleShot>& s) { s.Inherit<Skill>(); }
};

}  // namespace Orvane::RunnerGenerator
