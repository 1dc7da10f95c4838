#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/shooting/Skill.h"

namespace Orvane::Engine {
class Animator;
class FeedbackPlayer;
}  // namespace Orvane::Engine
namespace Orvane::Managers {
class Pooler;
}

namespace Orvane::Game {

class AnimTrigger;

// A weapon model under the shooter controller's weapon container. It decides where bullets
// leave (its muzzle points, one pattern per shoot type), takes them from the bullet pool and
// launches them, copies its skills onto them, shows its skills and buffs as gun parts, and
// feeds the squad's fire rate into its firing animation, whose shot events make it fire.
// A weapon on a gun platform (m_IsSimulationWeapon) has no controller: it does not fire, but
// learns the skills and buffs carried to it until the platform hands it to the squad.
class BaseShooter : public Engine::Component {
 public:
  // Also the position of the pattern in m_Spreads.
  enum class ShootType : int32_t { Single = 0, Double = 1, Triple = 2, DoubleTriple = 3 };
  // Also the position of the part in a buff slot.
  enum class BuffType : int32_t { Damage = 0, FireRate = 1, Range = 2 };

  // One shot pattern: each point's position and facing is where one bullet leaves.
  struct Spread {
    int32_t m_Spread = 1;  // a label
    std::vector<Engine::Ref<Engine::SceneObject>> m_Points;
    static void Describe(Engine::Schema<Spread>& s);
  };
  // The scene objects that make up the gun's look.
  struct GunParts {
    Engine::Ref<Engine::SceneObject> m_BaseMiddle, m_BaseFront, m_Double, m_DoubleTriple, m_DoubleTripleRicochet,
        m_DoubleRicochet, m_Ricochet, m_Triple, m_TripleRicochet, m_Pierce;
    static void Describe(Engine::Schema<GunParts>& s);
  };
  // One buff slot: whether it is used, and its part for each BuffType in order.
  struct BuffPart {
    bool m_IsActive = false;
    std::vector<Engine::Ref<Engine::SceneObject>> m_Parts;
    static void Describe(Engine::Schema<BuffPart>& s);
  };

  std::vector<Engine::Ref<RunnerGenerator::Skill>> m_OwnSkills;
  GunParts m_GunParts;
  bool m_IsSimulationWeapon = false;
  std::vector<BuffPart> m_BuffParts;
  // The push given to each bullet over one fixed step (force mode): its speed is this over the
  // bullet's mass, times the step.
  float m_BulletSpeed = 1000.0f;
  int32_t m_BulletPoolIndex = 0;
  Engine::Ref<AnimTrigger> m_AnimTrigger;
  // The bullet pools; empty: the pooler of the weapon's scene, found by Setup.
  Engine::Ref<Managers::Pooler> m_Pooler;
  Engine::Ref<Engine::Animator> m_WeaponAnimator;
  // The weapon's picture in the read-outs.
  std::string m_Icon;
  std::vector<Spread> m_Spreads;
  Engine::Ref<Engine::FeedbackPlayer> m_ShootFeedback;
  Engine::Ref<RunnerShooterController> runnerShooterController;
  ShootType m_ShootType = ShootType::Single;

  static void Describe(Engine::Schema<BaseShooter>& s);

  // Room for the skills a platform may teach it, made at load: learning them in play (or
  // starting for the first time in play) allocates nothing.
  void OnCreate() override;
  // Listens to "AddSkill" and "AddBuff".
  void OnEnable() override;
  void OnDisable() override;
  // Setup, then SetGunVisual.
  void OnStart() override;
  // SyncAnimationSpeed.
  void OnFrame() override;
  // The pattern of m_ShootType must exist; a pooler set here must hold m_BulletPoolIndex.
  void OnValidate(Engine::LoadIssues& issues) override;

  // Finds the controller among the parents (and lets the animation trigger find it), the
  // pooler when unset, and the pattern the multi-shot skills call for.
  virtual void Setup();
  // The animator's "FireRate": the controller's fire rate while the game is being played and
  // shooting is allowed, else 0 (which stops the shot events). Nothing without a controller.
  virtual void SyncAnimationSpeed();
  // One volley: a bullet from each muzzle point of the current pattern, pushed forward with
  // m_BulletSpeed, carrying the damage and copies of the skills other than the multi-shots.
  // Ends early when the pool gives no bullet. Returns the bullets fired.
  virtual int Shoot(const RunnerShooterController::ShootData& shootData);

  // Adds a skill object once; the multi-shot skills set the pattern.
  void AddSkill(RunnerGenerator::Skill* skill);
  // Shows the buff's part in the first free slot; nothing when every slot is used.
  void AddBuff(BuffType type);
  void SetGunVisual();
  void SetGunVisualDefault();
  bool HasSkill(RunnerGenerator::Skill::SkillType type) const;
  // "Ricochet", "Pierce", "DoubleShot" or "TripleShot".
  static const char* SkillName(RunnerGenerator::Skill::SkillType type);

 private:
  void OnAddSkill(const Managers::EventParams* params);
  void OnAddBuff(const Managers::EventParams* params);
  Engine::Routine IE_ShowSkill();
  void Subscribe(bool on);
  void ApplyPatternOf(RunnerGenerator::Skill::SkillType type);
  // One warning per weapon and fault.
  void WarnOnce(uint32_t fault, const std::string& field, const std::string& problem);

  uint32_t m_Warned = 0;
};

}  // namespace Orvane::Game
