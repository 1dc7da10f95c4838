#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"
#include "game/shooting/Reward.h"

class Bullet;

namespace Orvane::RunnerGenerator {

// A skill of a weapon (double shot, triple shot, pierce, ricochet). The weapon reads the kinds
// of its skills to choose its shot pattern and gun parts; each bullet it fires carries a copy
// of its other skills, and a bullet that hits a target hands the target to its copies, which
// decide how the target is damaged and whether the bullet flies on. This base has no hit
// behaviour of its own (Apply does nothing): the kinds that have one override Apply. As a
// reward in a slot, a skill announces itself with "AddSkill" ("skill": the skill) when given.
class Skill : public Reward {
 public:
  enum class SkillType : int32_t { Ricochet = 0, Pierce = 1, DoubleShot = 2, TripleShot = 3 };

  SkillType m_SkillType = SkillType::Pierce;
  // Layers a skill searches for further targets (the ricochet).
  Engine::LayerMask m_InteractableLayers;
  // The bullet carrying this copy, set by Assembly.
  Engine::Ref<Bullet> m_Bullet;
  bool m_SkillActive = false;

  SkillType Type() const { return m_SkillType; }
  // The labels, and (for a skill that is not a bullet's copy) the "AddSkill" parameters.
  void OnStart() override;
  // Binds a copy to the first Bullet among its ancestors and hides its body (m_Container, the
  // pick-up look); once only, until
  // the copy is armed again for another flight.
  virtual void Assembly();
  // A hit on `target` (the struck damageable's Object()) by m_Bullet. Nothing in the base.
  virtual void Apply(Engine::Component* target) {}
  // Takes `source`'s settings (and its counters, which a weapon's own skill never spends), so
  // a copy kept on a pooled bullet starts each flight as a fresh one. Kinds with settings of
  // their own call the base and copy theirs.
  virtual void CopySettingsFrom(const Skill& source);

  // The weapon skill this copy was made from (empty for a weapon's own skill).
  Skill* Source() const { return m_Source.Get(); }

  static void Describe(Engine::Schema<Skill>& s);

 protected:
  void Announce(IRewardReceiver& receiver) override;

 private:
  friend class ::Bullet;
  Engine::Ref<Skill> m_Source;
  Managers::EventParams m_AddSkillParams;
};

}  // namespace Orvane::RunnerGenerator
