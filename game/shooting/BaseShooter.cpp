/*
 * Turns the skills and buffs a weapon has learned into a shot pattern, a gun look and the load its
 * bullets carry. Events reach AddSkill and AddBuff; AddSkill stores the skill and moves
 * m_ShootType, which Shoot then uses as an index into m_Spreads. SetGunVisual reads the same
 * m_OwnSkills, so look and pattern follow one list. Setup has to run again after the weapon
 * changes parents, because that is where the controller is looked up. Faults met along the way
 * share the bits of m_Warned.
 */
#include "game/shooting/BaseShooter.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/physics/Pooler.h"
#include "game/shooting/AnimTrigger.h"
#include "game/shooting/Bullet.h"

namespace Orvane::Game {

using RunnerGenerator::Skill;
using SkillType = RunnerGenerator::Skill::SkillType;

namespace {
constexpr const char* FIRE_RATE_PARAMETER = "FireRate";
constexpr float GUN_VISUAL_DELAY = 0.5f;
constexpr size_t RESERVED_SKILLS = 8;
// Powers of two, so m_Warned can hold them independently: 1 | 4 = 5 means the pattern and the pool
// index were reported while a missing pooler can still be. A new fault needs the next free bit,
// 32.
enum Fault : uint32_t { NO_PATTERN = 1, NO_POOLER = 2, POOL_INDEX = 4, NO_POINT = 8, NO_ANIMATOR = 16 };

void SetActive(const Engine::Ref<Engine::SceneObject>& part, bool active) {
  if (Engine::SceneObject* object = part.Get()) object->SetActive(active);
}
}  // namespace

void BaseShooter::Spread::Describe(Engine::Schema<Spread>& s) {
  s.Field("m_Spread", &Spread::m_Spread);
  s.Field("m_Points", &Spread::m_Points);
}

void BaseShooter::GunParts::Describe(Engine::Schema<GunParts>& s) {
  s.Field("m_BaseMiddle", &GunParts::m_BaseMiddle);
  s.Field("m_BaseFront", &GunParts::m_BaseFront);
  s.Field("m_Double", &GunParts::m_Double);
  s.Field("m_DoubleTriple", &GunParts::m_DoubleTriple);
  s.Field("m_DoubleTripleRicochet", &GunParts::m_DoubleTripleRicochet);
  s.Field("m_DoubleRicochet", &GunParts::m_DoubleRicochet);
  s.Field("m_Ricochet", &GunParts::m_Ricochet);
  s.Field("m_Triple", &GunParts::m_Triple);
  s.Field("m_TripleRicochet", &GunParts::m_TripleRicochet);
  s.Field("m_Pierce", &GunParts::m_Pierce);
}

void BaseShooter::BuffPart::Describe(Engine::Schema<BuffPart>& s) {
  s.Field("m_IsActive", &BuffPart::m_IsActive);
  s.Field("m_Parts", &BuffPart::m_Parts);
}

void BaseShooter::Describe(Engine::Schema<BaseShooter>& s) {
  s.Field("m_OwnSkills", &BaseShooter::m_OwnSkills);
  s.Field("m_GunParts", &BaseShooter::m_GunParts);
  s.Field("m_IsSimulationWeapon", &BaseShooter::m_IsSimulationWeapon);
  s.Field("m_BuffParts", &BaseShooter::m_BuffParts);
  s.Field("m_BulletSpeed", &BaseShooter::m_BulletSpeed).Min(0);
  s.Field("m_BulletPoolIndex", &BaseShooter::m_BulletPoolIndex).Min(0);
  s.Field("m_AnimTrigger", &BaseShooter::m_AnimTrigger);
  s.Field("m_Pooler", &BaseShooter::m_Pooler);
  s.Field("m_WeaponAnimator", &BaseShooter::m_WeaponAnimator);
  s.Field("m_Icon", &BaseShooter::m_Icon);
  s.Field("m_Spreads", &BaseShooter::m_Spreads);
  s.Field("m_ShootFeedback", &BaseShooter::m_ShootFeedback);
  s.Field("m_ShootType", &BaseShooter::m_ShootType);
  s.Method("Setup", &BaseShooter::Setup);
  s.Method("SetGunVisual", &BaseShooter::SetGunVisual);
  s.Method("SetGunVisualDefault", &BaseShooter::SetGunVisualDefault);
}

void BaseShooter::OnValidate(Engine::LoadIssues& issues) {
  const auto type = static_cast<size_t>(m_ShootType);
  if (type >= m_Spreads.size())
    issues.Error("m_Spreads", "no pattern for the shoot type " + std::to_string(type) + " (m_ShootType); " +
                                  std::to_string(m_Spreads.size()) + " patterns given");
  // The index is clamped before the cast, as -1 would turn into a huge size_t. An unset pooler
  // passes, since Setup may still find one in the scene.
  if (Managers::Pooler* pooler = m_Pooler.Get();
      pooler && static_cast<size_t>(std::max(m_BulletPoolIndex, 0)) >= pooler->PoolCount())
    issues.Error("m_BulletPoolIndex", "pool " + std::to_string(m_BulletPoolIndex) + " is past the pooler's " +
                                          std::to_string(pooler->PoolCount()) + " pools");
}

// Nothing clears a bit once it is set, so a fault that is cured and comes back later stays silent
// for this weapon.
void BaseShooter::WarnOnce(uint32_t fault, const std::string& field, const std::string& problem) {
  if (m_Warned & fault) return;
  m_Warned |= fault;
  Engine::Log::Warning(GetSceneObject().Path() + ": " + TypeName() + "." + field + ": " + problem);
}

void BaseShooter::Subscribe(bool on) {
  if (!Managers::EventManager::Instance()) return;
  const auto skill = Managers::EventListener::Bind(this, &BaseShooter::OnAddSkill);
  const auto buff = Managers::EventListener::Bind(this, &BaseShooter::OnAddBuff);
  if (on) {
    Managers::EventManager::StartListening(Managers::Events::AddSkill, skill);
    Managers::EventManager::StartListening(Managers::Events::AddBuff, buff);
  } else {
    Managers::EventManager::StopListening(Managers::Events::AddSkill, skill);
    Managers::EventManager::StopListening(Managers::Events::AddBuff, buff);
  }
}

void BaseShooter::OnCreate() { m_OwnSkills.reserve(RESERVED_SKILLS); }
void BaseShooter::OnEnable() { Subscribe(true); }
void BaseShooter::OnDisable() { Subscribe(false); }

void BaseShooter::OnStart() {
  Setup();
  SetGunVisual();
}

void BaseShooter::OnFrame() { SyncAnimationSpeed(); }

void BaseShooter::Setup() {
  // Replaced on each call, even by null, whereas the animator and pooler below are looked up only
  // while unset.
  runnerShooterController = FindInParents<RunnerShooterController>(true);
  if (AnimTrigger* trigger = m_AnimTrigger.Get()) trigger->Setup();
  if (!m_WeaponAnimator) m_WeaponAnimator = Get<Engine::Animator>();
  if (!m_Pooler) m_Pooler = GetSceneObject().GetScene().FindFirst<Managers::Pooler>(true);
  // Rebuilds the pattern from the skills already in the list, whatever m_ShootType was loaded as.
  // With DoubleShot and TripleShot both present, either one yields DoubleTriple, so their order
  // does not matter; with neither, the loaded value stays.
  for (const auto& skill : m_OwnSkills)
    if (Skill* s = skill.Get()) ApplyPatternOf(s->Type());
  // A weapon on a platform does not fire yet: its faults count once it is the squad's.
  if (!runnerShooterController) return;
  if (!m_WeaponAnimator) WarnOnce(NO_ANIMATOR, "m_WeaponAnimator", "no animator: the weapon never fires");
  Managers::Pooler* pooler = m_Pooler.Get();
  if (!pooler)
    WarnOnce(NO_POOLER, "m_Pooler", "no bullet pooler in the scene: the weapon fires nothing");
  else if (m_BulletPoolIndex < 0 || static_cast<size_t>(m_BulletPoolIndex) >= pooler->PoolCount())
    WarnOnce(POOL_INDEX, "m_BulletPoolIndex",
             "pool " + std::to_string(m_BulletPoolIndex) + " is past the pooler's " +
                 std::to_string(pooler->PoolCount()) + " pools: the weapon fires nothing");
  // Checked after the loop above, which may have moved m_ShootType past the given patterns.
  if (static_cast<size_t>(m_ShootType) >= m_Spreads.size())
    WarnOnce(NO_PATTERN, "m_Spreads",
             "no pattern for the shoot type " + std::to_string(static_cast<int>(m_ShootType)) +
                 ": the weapon fires nothing");
}

// Polls the state on each call, so a change of game state or fire rate needs no notification.
// Without a controller the parameter keeps its last value; without a game manager the weapon
// counts as not playing and gets 0.
void BaseShooter::SyncAnimationSpeed() {
  RunnerShooterController* controller = runnerShooterController.Get();
  if (!controller) return;
  Engine::Animator* animator = m_WeaponAnimator.Get();
  if (!animator) return;
  const Managers::GameManager* game = Managers::GameManager::Instance();
  const bool firing = game && game->m_State == Managers::GameManager::State::Playing && controller->m_AllowShoot;
  animator->SetFloat(FIRE_RATE_PARAMETER, firing ? controller->m_ShootData.m_FireRate : 0.0f);
}

int BaseShooter::Shoot(const RunnerShooterController::ShootData& shootData) {
  const auto type = static_cast<size_t>(m_ShootType);
  if (type >= m_Spreads.size()) {
    WarnOnce(NO_PATTERN, "m_Spreads", "no pattern for the shoot type " + std::to_string(type));
    return 0;
  }
  Managers::Pooler* pooler = m_Pooler.Get();
  if (!pooler) return 0;
  int fired = 0;
  const Spread& spread = m_Spreads[type];
  for (size_t i = 0; i < spread.m_Points.size(); ++i) {
    Engine::SceneObject* point = spread.m_Points[i].Get();
    // A missing point costs one bullet, not the volley. It is logged once as an error, so it sets
    // its bit here instead of going through WarnOnce, which logs warnings.
    if (!point) {
      if (!(m_Warned & NO_POINT)) {
        m_Warned |= NO_POINT;
        Engine::Log::Error("Spread Point Not Found: " + GetSceneObject().Path() + " m_Spreads[" + std::to_string(type) +
                           "].m_Points[" + std::to_string(i) + "]");
      }
      continue;
    }
    // The bullet must already be enabled when the steps below run: its OnEnable zeroes the
    // velocity, fetches m_Rb and clears the skills, and would wipe out the push and the skills
    // given here.
    Engine::SceneObject* object = pooler->GetPooledObject(m_BulletPoolIndex);
    // An empty pool ends the volley before the feedback: with three points and two bullets left,
    // this returns 2 and plays nothing.
    if (!object) return fired;
    const Engine::Transform& muzzle = point->GetTransform();
    object->GetTransform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    Bullet* bullet = object->Get<Bullet>();
    Engine::Rigidbody* body = bullet ? bullet->m_Rb.Get() : object->Get<Engine::Rigidbody>();
    // With the default 1000, a mass of 1 and a step of 0.02 s, the bullet leaves at 1000 / 1 *
    // 0.02 = 20 units per second.
    if (body) body->AddForce(object->GetTransform().Forward() * m_BulletSpeed, Engine::ForceMode::Force);
    if (bullet) {
      bullet->m_Value = shootData.m_Damage;
      // The multi-shots are already spent as extra muzzle points, so they do not ride along:
      // Ricochet plus DoubleShot puts one Ricochet copy on each bullet of the Double pattern.
      for (const auto& ref : m_OwnSkills) {
        Skill* skill = ref.Get();
        if (skill && skill->Type() != SkillType::DoubleShot && skill->Type() != SkillType::TripleShot)
          bullet->AddSkillToBullet(skill);
      }
    }
    ++fired;
  }
  if (Engine::FeedbackPlayer* feedback = m_ShootFeedback.Get()) feedback->PlayFeedbacks();
  return fired;
}

bool BaseShooter::HasSkill(SkillType type) const {
  for (const auto& ref : m_OwnSkills)
    if (const Skill* skill = ref.Get(); skill && skill->Type() == type) return true;
  return false;
}

// Looks for the partner skill, so the second of the pair completes it: DoubleShot alone gives
// Double (1), and TripleShot arriving later finds it and gives DoubleTriple (3). Other types leave
// the pattern as it is.
void BaseShooter::ApplyPatternOf(SkillType type) {
  if (type == SkillType::DoubleShot)
    m_ShootType = HasSkill(SkillType::TripleShot) ? ShootType::DoubleTriple : ShootType::Double;
  else if (type == SkillType::TripleShot)
    m_ShootType = HasSkill(SkillType::DoubleShot) ? ShootType::DoubleTriple : ShootType::Triple;
}

void BaseShooter::AddSkill(Skill* skill) {
  if (!skill) return;
  // Compares the objects, not their types, so two separate Ricochet skills both stay in the list.
  if (std::find(m_OwnSkills.begin(), m_OwnSkills.end(), Engine::Ref<Skill>(skill)) != m_OwnSkills.end()) return;
  m_OwnSkills.emplace_back(skill);
  ApplyPatternOf(skill->Type());
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
    Engine::Log::Debug("skill " + std::string(SkillName(skill->Type())) + " on " + GetSceneObject().Name());
  // A platform weapon leaves Setup before its pattern check, so a missing pattern is reported
  // here: TripleShot alone selects index 2, which two given patterns (0 and 1) do not reach.
  if (static_cast<size_t>(m_ShootType) >= m_Spreads.size())
    WarnOnce(NO_PATTERN, "m_Spreads",
             "no pattern for the shoot type " + std::to_string(static_cast<int>(m_ShootType)) + " that skill " +
                 skill->GetSceneObject().Name() + " calls for: the weapon fires nothing");
}

void BaseShooter::AddBuff(BuffType type) {
  const auto part = static_cast<size_t>(type);
  for (BuffPart& slot : m_BuffParts) {
    if (slot.m_IsActive) continue;
    // A slot is used up even when it has no part for the buff: Range (2) in a slot with two parts
    // shows nothing, yet the next buff goes to the next slot.
    if (part < slot.m_Parts.size()) SetActive(slot.m_Parts[part], true);
    slot.m_IsActive = true;
    return;
  }
}

void BaseShooter::SetGunVisualDefault() {
  GunParts& g = m_GunParts;
  SetActive(g.m_BaseMiddle, true);
  SetActive(g.m_BaseFront, true);
  for (const auto* part : {&g.m_Double, &g.m_DoubleTriple, &g.m_DoubleTripleRicochet, &g.m_DoubleRicochet,
                           &g.m_Ricochet, &g.m_Triple, &g.m_TripleRicochet, &g.m_Pierce})
    SetActive(*part, false);
}

// Makes two independent choices: one front part for the mix of DoubleShot, TripleShot and
// Ricochet, and Pierce in place of the middle. DoubleShot, Ricochet and Pierce together show
// m_DoubleRicochet and m_Pierce and hide both base parts.
void BaseShooter::SetGunVisual() {
  SetGunVisualDefault();
  GunParts& g = m_GunParts;
  const bool doubleShot = HasSkill(SkillType::DoubleShot), tripleShot = HasSkill(SkillType::TripleShot);
  const bool ricochet = HasSkill(SkillType::Ricochet);
  if (tripleShot) {
    SetActive(g.m_BaseFront, false);
    if (doubleShot)
      SetActive(ricochet ? g.m_DoubleTripleRicochet : g.m_DoubleTriple, true);
    else
      SetActive(ricochet ? g.m_TripleRicochet : g.m_Triple, true);
  } else if (doubleShot) {
    SetActive(g.m_BaseFront, false);
    SetActive(ricochet ? g.m_DoubleRicochet : g.m_Double, true);
  } else if (ricochet) {
    SetActive(g.m_BaseFront, false);
    SetActive(g.m_Ricochet, true);
  }
  if (HasSkill(SkillType::Pierce)) {
    SetActive(g.m_BaseMiddle, false);
    SetActive(g.m_Pierce, true);
  }
}

void BaseShooter::OnAddSkill(const Managers::EventParams* params) {
  if (!m_IsSimulationWeapon) return;
  AddSkill(Managers::GetObjectParam<Skill>(params, Managers::EventKeys::Skill));
  StartRoutine(IE_ShowSkill());
}

Engine::Routine BaseShooter::IE_ShowSkill() {
  // The part changes once the skill has landed on the gun.
  co_await Engine::Wait::Seconds(GUN_VISUAL_DELAY);
  // Worked out from the list as it stands now, so overlapping routines agree: if a second skill
  // comes 0.2 s after the first, the first routine already shows both.
  SetGunVisual();
}

const char* BaseShooter::SkillName(SkillType type) {
  switch (type) {
    case SkillType::Ricochet:
      return "Ricochet";
    case SkillType::Pierce:
      return "Pierce";
    case SkillType::DoubleShot:
      return "DoubleShot";
    case SkillType::TripleShot:
      return "TripleShot";
  }
  return "Skill";
}

void BaseShooter::OnAddBuff(const Managers::EventParams* params) {
  if (!m_IsSimulationWeapon) return;
  int32_t buff = 0;
  // An event without a buff value spends no slot.
  if (Managers::TryGetParam(params, Managers::EventKeys::Buff, buff)) AddBuff(static_cast<BuffType>(buff));
}

}  // namespace Orvane::Game
