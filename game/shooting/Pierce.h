#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "game/shooting/Skill.h"

namespace Orvane::RunnerGenerator {

// The bullet flies on through what it hits: each track object it meets is damaged, and after
// m_PierceCount objects passed through the next one ends the bullet. So a pierce count of N
// damages N + 1 objects in a row; a count higher than anything on the line lets the bullet fly
// until its range wall.
class Pierce : public Skill {
 public:
  int32_t m_PierceCount = 1;
  // Not used: kept with the settings of the kind.
  int32_t m_Range = 0;
  int32_t m_PiercedCount = 0;

  Pierce() { m_SkillType = SkillType::Pierce; }
  // Only interactables: the hit damages `target`, then the bullet flies on or ends.
  void Apply(Engine::Component* target) override;
  // The settings, and the count back to 0.
  void CopySettingsFrom(const Skill& source) override;

  static void Describe(Engine::Schema<Pierce>& s);
};

}  // namespace Orvane::RunnerGenerator
