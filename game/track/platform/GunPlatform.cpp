/*
 * Runs a weapon stand that pushes move forward and the squad's touch ends. Each accepted push is
 * its own IE_Push routine, which adds to m_PendingMove and spends the area's shared m_TotalHealth;
 * OnAfterFrame then turns the frame's sum into one move. Stop raises m_IsStopped, which refuses
 * new pushes and ends running ones at their next step, and OnInteraction calls it before the
 * weapon and buff totals go to the runner's shooter. OnStart must come first, since it finds the
 * area that the moves, the health and the bullets' skill copies depend on.
 */
#include "game/track/platform/GunPlatform.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/ParticleBurst.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/runner/Runner.h"
#include "game/runner/SimulationArea.h"
#include "game/runner/TrackPlacement.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/shooting/Skill.h"
#include "game/track/minions/CloneMinion.h"
#include "game/track/platform/Buff.h"
#include "game/track/platform/ConveyorReward.h"

namespace Orvane::RunnerGenerator {

namespace {
constexpr const char* FAINT_TRIGGER = "Faint";
}  // namespace

void GunPlatform::Describe(Engine::Schema<GunPlatform>& s) {
  s.Inherit<Interactable>();
  s.Field("m_FloatingText", &GunPlatform::m_FloatingText);
  s.Field("m_FloatingTextSpawnPoint", &GunPlatform::m_FloatingTextSpawnPoint);
  s.Field("m_Shooter", &GunPlatform::m_Shooter);
  s.Field("m_RewardParticle", &GunPlatform::m_RewardParticle);
  s.Field("m_BuffFeedback", &GunPlatform::m_BuffFeedback);
  s.Field("m_FloatingTextCount", &GunPlatform::m_FloatingTextCount).Range(0, 64);
  s.Field("m_MaxPushers", &GunPlatform::m_MaxPushers).Range(0, 4096);
  s.Method("Stop", &GunPlatform::Stop);
}

void GunPlatform::OnValidate(Engine::LoadIssues& issues) {
  if (!m_Shooter) issues.Error("m_Shooter", "a gun platform needs the weapon it hands over");
}

void GunPlatform::OnStart() {
  m_SimulationArea = FindInParents<SimulationArea>(true);
  m_Texts.Fill(m_FloatingText, static_cast<size_t>(std::max(m_FloatingTextCount, 0)));
  const size_t pushers = static_cast<size_t>(std::max(m_MaxPushers, 0));
  // The pushers come on top of the children already there: with 5 children and m_MaxPushers at
  // 256, room for 261.
  GetSceneObject().ReserveChildren(GetSceneObject().Children().size() + pushers);
  m_Pushers.reserve(pushers);
  PrepareBullets();
}

void GunPlatform::PrepareBullets() {
  Game::BaseShooter* weapon = m_Shooter.Get();
  SimulationArea* area = m_SimulationArea.Get();
  Engine::SceneObject* platforms = area ? area->m_PlatformContainer.Get() : nullptr;
  if (!weapon || !platforms) return;
  Managers::Pooler* pooler = weapon->m_Pooler.Get();
  if (!pooler) pooler = GetSceneObject().GetScene().FindFirst<Managers::Pooler>(true);
  // With 3 pools, indices 0 to 2 pass; for any other there are no bullets to prepare.
  if (!pooler || weapon->m_BulletPoolIndex < 0 || static_cast<size_t>(weapon->m_BulletPoolIndex) >= pooler->PoolCount())
    return;
  std::vector<ConveyorReward*> slots;
  platforms->FindAllInChildren<ConveyorReward>(slots, true);
  std::vector<Skill*> skills;
  for (ConveyorReward* slot : slots) {
    Engine::SceneObject* container = slot->m_RewardContainer.Get();
    Skill* skill = container ? container->FindInChildren<Skill>(true) : nullptr;
    // The shot patterns stay with the weapon; bullets carry only the skills that act on a hit.
    if (skill && skill->Type() != Skill::SkillType::DoubleShot && skill->Type() != Skill::SkillType::TripleShot)
      skills.push_back(skill);
  }
  // Copies made now, at load, so that firing with the weapon allocates nothing in play.
  for (const auto& ref : pooler->m_Pools[static_cast<size_t>(weapon->m_BulletPoolIndex)].m_PooledObjects)
    if (Engine::SceneObject* object = ref.Get())
      if (Bullet* bullet = object->Get<Bullet>())
        for (Skill* skill : skills) bullet->PrepareSkillCopy(skill);
}

Engine::Vector3 GunPlatform::RewardTarget() {
  const Game::BaseShooter* weapon = m_Shooter.Get();
  return weapon ? weapon->GetTransform().Position() : GetTransform().Position();
}

void GunPlatform::Stop() {
  m_IsStopped = true;
  // A list of its own, in the room reserved by OnStart, because Detach changes the platform's
  // children while the loop below runs.
  std::vector<CloneMinion*>& pushers = m_Pushers;
  pushers.clear();
  GetSceneObject().FindAllInChildren<CloneMinion>(pushers, true);
  for (CloneMinion* clone : pushers) {
    clone->SetAnimState(Data::MinionAnimState::Idle);
    // Off the platform first, so that it leaves where it stands and not with the platform.
    clone->Detach();
    clone->Leave();
  }
}

void GunPlatform::IncreasePushValue(CloneMinion* cloneMinion, float distance, float speed) {
  if (m_IsStopped || !cloneMinion) return;
  // Distance 6 at speed 3 lasts 2 seconds. A speed of 0 or less gives 0, so the routine lets the
  // clone go on its first pass without moving the platform.
  const float duration = speed > 0.0f ? distance / speed : 0.0f;
  // The clone's life is noted now, so that IE_Push can tell at its end whether it still holds the
  // same one.
  StartRoutine(IE_Push(Engine::Ref<CloneMinion>(cloneMinion), cloneMinion->Life(), duration, speed));
}

void GunPlatform::OnAfterFrame() { ApplyPendingMove(); }

void GunPlatform::ApplyPendingMove() {
  // Taken and cleared before the move, so that a frame's pushes count once.
  const float distance = m_PendingMove;
  m_PendingMove = 0.0f;
  Move(distance);
}

void GunPlatform::Move(float distance) {
  SimulationArea* area = m_SimulationArea.Get();
  // Never past the area's last platform.
  if (area && area->m_TotalDistance > 0.0f) distance = std::min(distance, area->m_TotalDistance - m_Travelled);
  // With m_TotalDistance 30 and 29.5 travelled, a move of 0.8 is cut to 0.5; the next one is cut
  // to 0 and ends here.
  if (distance <= 0.0f) return;
  m_Travelled += distance;
  TrackPlacement* placement = GetSceneObject().Get<TrackPlacement>();
  if (placement && placement->Track()) {
    // Forward along the track, whichever end the distance counts from.
    placement->m_Distance += placement->m_FromEnd ? -distance : distance;
    placement->Place();
  } else {
    GetTransform().SetPosition(GetTransform().Position() + GetTransform().Forward() * distance);
  }
}

Engine::Routine GunPlatform::IE_Push(Engine::Ref<CloneMinion> cloneMinion, uint32_t life, float duration, float speed) {
  // Both ways out of the loop lead to the matching decrement, so the count returns to 0 when the
  // last push ends.
  ++m_ActivePushes;
  float elapsed = 0.0f;
  while (true) {
    // Stamped before the tests, so the final pass counts too and a quiet spell is measured from
    // the push's end.
    m_LastPushTime = Engine::Time::GameTimeD();
    if (elapsed >= duration) {
      // A clone handed out again since leaves its new life alone.
      if (CloneMinion* clone = cloneMinion.Get(); clone && clone->Life() == life) {
        clone->Detach();
        clone->SetTriggerAnim(FAINT_TRIGGER);
        clone->Leave();
      }
      break;
    }
    // Stop has already detached the clones and sent them off, so the clone is left alone here.
    if (m_IsStopped) break;
    const float dt = Engine::Time::DeltaTime();
    elapsed += dt;
    SimulationArea* area = m_SimulationArea.Get();
    float perHealth = 1.0f;
    // Distance per unit of health left: 20 over 100 gives 0.2, and the same 20 over 50 gives 0.4.
    // With the health spent the factor is 0, which also avoids the division; without an area it
    // stays 1.
    if (area) perHealth = area->m_TotalHealth > 1e-4f ? area->m_TotalDistance / area->m_TotalHealth : 0.0f;
    m_PendingMove += speed * dt * perHealth;
    // Spent after the factor was read, so the next push in the same frame already works with the
    // lower health.
    if (area) area->m_TotalHealth -= speed * dt;
    co_await Engine::Wait::NextFrame();
  }
  --m_ActivePushes;
}

void GunPlatform::Buff(Reward& reward) {
  // Composed in place: the pop-up's text allocates nothing.
  char text[64];
  // Qualified, because plain Buff names this method here.
  if (auto* buff = dynamic_cast<RunnerGenerator::Buff*>(&reward)) {
    char number[24];
    Engine::NumberFormat::FormatGeneral(buff->m_Value * buff->FakeMultiplier(), 7, number, sizeof number);
    // An m_Value of 5 with a FakeMultiplier of 2 and the type "Range" gives "+10 Range". The plus
    // depends on m_Value alone, and snprintf cuts a text too long for the buffer.
    std::snprintf(text, sizeof text, "%s%s %s", buff->m_Value > 0.0f ? "+" : "", number, reward.m_TypeString.c_str());
  } else {
    std::snprintf(text, sizeof text, "%s", reward.m_TypeString.c_str());
  }
  const Engine::SceneObject* at = m_FloatingTextSpawnPoint.Get();
  const int slot = m_Texts.Show(at ? at->GetTransform().Position() : GetTransform().Position(), text);
  // A negative slot leaves nothing to move or hide. The serial ties the routine to this showing,
  // as the ring may use the slot again before the routine ends.
  if (slot >= 0) StartRoutine(IE_HideText(slot, m_Texts.Serial(slot)));
  if (Engine::FeedbackPlayer* feedback = m_BuffFeedback.Get()) feedback->PlayFeedbacks();
  if (Engine::ParticleBurst* particles = m_RewardParticle.Get()) particles->Play();
}

Engine::Routine GunPlatform::IE_HideText(int slot, uint32_t serial) {
  // The pop-up rides with the platform (it moves on while pushed), rising a little.
  for (float elapsed = 0.0f; elapsed < TEXT_LIFETIME; elapsed += Engine::Time::DeltaTime()) {
    const Engine::SceneObject* at = m_FloatingTextSpawnPoint.Get();
    const Engine::Vector3 base = at ? at->GetTransform().Position() : GetTransform().Position();
    // Half a second into the 2 seconds, the text stands 0.25 above its base.
    m_Texts.Move(slot, serial, base + Engine::Vector3(0.0f, TEXT_RISE * elapsed / TEXT_LIFETIME, 0.0f));
    co_await Engine::Wait::NextFrame();
  }
  m_Texts.Hide(slot, serial);
}

void GunPlatform::AddSkillToGun(Skill* skill) {
  if (Game::BaseShooter* weapon = m_Shooter.Get()) weapon->AddSkill(skill);
  if (Engine::ParticleBurst* particles = m_RewardParticle.Get()) particles->Play();
}

void GunPlatform::OnInteraction(Engine::Collider& collider) {
  if (m_State == State::Interacted) return;
  Interactable::OnInteraction(collider);
  // Comes before the runner is looked up, so the platform stops and its clones leave even when
  // there is nobody to take the weapon.
  Stop();
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  Runner* runner = level ? level->GetRunner() : nullptr;
  Game::RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
  if (!shooter) return;
  shooter->ChangeWeapon(m_Shooter.Get());
  shooter->m_ShootData.IncreaseFireRate(m_FireRateBuff);
  shooter->m_ShootData.IncreaseDamage(m_DamageBuff);
  shooter->m_ShootData.IncreaseRange(m_RangeBuff);
}

}  // namespace Orvane::RunnerGenerator
