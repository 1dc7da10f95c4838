/*
 * Runs a card that shots fill and that pays out in soldiers. The damageable module's hit count is
 * the one record of how many it holds; UpdateElements shows that count. A touch, or a hit on a
 * full card, leads to Collect, which acts once. Collect starts a chain of routines: IE_GoConveyor
 * notes the release point and slides the card aside, then IEStartSoldierSpawn takes figures from
 * the pool, has Arm prepare them and sends them off one by one.
 */
#include "game/track/pickups/CollectibleSoldierCard.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/FillTarget.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/runner/Runner.h"
#include "game/runner/TrackPlacement.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/pickups/ReleasedSoldier.h"

namespace Orvane::RunnerGenerator {

namespace {
// Soldiers one card adds to the squad.
constexpr int32_t MAX_SOLDIERS = 64;
}  // namespace

void CollectibleSoldierCard::Describe(Engine::Schema<CollectibleSoldierCard>& s) {
  s.Inherit<Interactable>();
  // The range keeps at least one soldier to fill for and bounds how many pooled figures one card
  // can ask for.
  s.Field("m_MaxSoldier", &CollectibleSoldierCard::m_MaxSoldier).Range(1, MAX_SOLDIERS);
  s.Field("m_ConveyorAnimDuration", &CollectibleSoldierCard::m_ConveyorAnimDuration).Min(0.0);
  s.Field("m_PerSoldierSpawnDelay", &CollectibleSoldierCard::m_PerSoldierSpawnDelay).Min(0.0);
  s.Field("m_SilhouetteList", &CollectibleSoldierCard::m_SilhouetteList);
  s.Field("m_FillList", &CollectibleSoldierCard::m_FillList);
  s.Field("m_InfoText", &CollectibleSoldierCard::m_InfoText);
  s.Field("m_SoldierPooler", &CollectibleSoldierCard::m_SoldierPooler);
  s.Field("m_FullFeedbacks", &CollectibleSoldierCard::m_FullFeedbacks);
  s.Field("m_isFull", &CollectibleSoldierCard::m_isFull);
}

void CollectibleSoldierCard::OnValidate(Engine::LoadIssues& issues) {
  if (!GetSceneObject().FindInChildren<Game::ModuleDamageable>(true))
    issues.Error("a soldier card needs a ModuleDamageable (on it or below it): its hit count is the soldiers");
  for (const auto* list : {&m_SilhouetteList, &m_FillList})
    for (const auto& target : *list)
      if (target && !dynamic_cast<Engine::FillTarget*>(target.Get()))
        issues.Error(list == &m_FillList ? "m_FillList" : "m_SilhouetteList",
                     "expected components that show a fill (MeshRenderers, Images)");
  if (m_InfoText && !dynamic_cast<Engine::TextTarget*>(m_InfoText.Get()))
    issues.Error("m_InfoText", "expected a component that shows text (a TextLabel)");
}

int32_t CollectibleSoldierCard::SoldierCount() const {
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  // Without a module the card counts as empty, so collecting it releases nobody.
  return module ? module->m_DamageCount : 0;
}

void CollectibleSoldierCard::OnStart() {
  UpdateElements();
  Customize();
}

void CollectibleSoldierCard::UpdateElements() {
  const int32_t count = SoldierCount();
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_InfoText.Get())) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%d/%d", count, m_MaxSoldier);
    // The label is set only when its text differs, so an unchanged count causes no new text.
    if (text->Text() != shown) text->SetText(shown);
  }
  // The divisor is at least 1, which guards against a maximum of zero. With 3 of 5 soldiers the
  // fills show 0.6.
  Fill(std::clamp(static_cast<float>(count) / static_cast<float>(std::max(m_MaxSoldier, 1)), 0.0f, 1.0f));
}

// Empties the card for play: any m_isFull or hit count it came with is cleared here.
void CollectibleSoldierCard::Customize() {
  m_isFull = false;
  if (Game::ModuleDamageable* module = m_ModuleDamageable.Get()) module->m_DamageCount = 0;
  Fill(0.0f);
}

void CollectibleSoldierCard::Fill(float amount) {
  for (const auto& ref : m_FillList)
    if (auto* fill = dynamic_cast<Engine::FillTarget*>(ref.Get())) fill->SetFillAmount(amount);
}

void CollectibleSoldierCard::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  // Comes before the early returns, so a bullet is used up even when the card has nothing more to
  // gain from it.
  if (bullet) bullet->GetSceneObject().SetActive(false);
  if (m_Collected) return;
  // Tested before the hit is counted, so filling and collecting take separate hits: with a maximum
  // of 5, the fifth hit fills the card and the sixth lands here.
  if (SoldierCount() >= m_MaxSoldier) {
    Full();
    return;
  }
  Interactable::Damage(bullet, hitPoint);
  UpdateElements();
}

void CollectibleSoldierCard::Full() {
  if (m_isFull) return;
  // Set before Collect and the feedback, so the full feedback plays once.
  m_isFull = true;
  Collect();
  if (Engine::FeedbackPlayer* feedbacks = m_FullFeedbacks.Get()) feedbacks->PlayFeedbacks();
}

void CollectibleSoldierCard::Hint(TrackHint& out) const {
  out = TrackHint{};
  out.m_Roles = TrackHint::Pickup | TrackHint::Target;
  out.m_Offer = TrackHint::Offer::Soldiers;
  const int32_t soldiers = SoldierCount();
  out.m_Value = static_cast<float>(soldiers);
  out.m_HalfWidth = ColliderHalfWidth(1.7f);
  // A collected card takes no more hits, so its health and gain per hit stay at the hint's
  // defaults.
  if (m_Collected) return;
  // For a maximum of 5 with 2 soldiers aboard, each hit still adds one and the health below is 4:
  // three hits to fill the card, one to collect it. Once full, a hit adds none.
  out.m_ValuePerHit = soldiers < m_MaxSoldier ? 1.0f : 0.0f;
  // The hit after it is full collects it.
  out.m_Health = static_cast<float>(std::max(m_MaxSoldier - soldiers, 0) + 1);
  out.m_HealthPerHit = 1.0f;
}

void CollectibleSoldierCard::OnInteraction(Engine::Collider& collider) {
  if (m_State != State::None) return;
  Interactable::OnInteraction(collider);
  // A touch takes the card as it stands, so a partly filled one gives the soldiers it has so far.
  Collect();
}

void CollectibleSoldierCard::Collect() {
  // The two ways in, touch and full card, can both arrive; this flag lets only the first start the
  // routines.
  if (m_Collected) return;
  m_Collected = true;
  // Keeps the sliding card from being touched or shot again.
  ToggleColliders(false);
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug)) {
    char line[160];
    std::snprintf(line, sizeof line, "collect %s (%d soldiers)", GetSceneObject().Name().c_str(), SoldierCount());
    Engine::Log::Debug(line);
  }
  // An empty card stays where it is, since there is nobody to release.
  if (SoldierCount() > 0) StartRoutine(IE_GoConveyor());
}

Engine::Routine CollectibleSoldierCard::IE_GoConveyor() {
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 start = transform.Position();
  // The card stands across the track: its sideways offset is its placement's (none off a track).
  const auto* placement = Get<TrackPlacement>();
  const float side = placement && placement->Track() ? placement->m_Offset : 0.0f;
  // Subtracting the present offset makes cards from different places end at the same sideways
  // position: one standing at offset 2 moves CONVEYOR_SIDE - 2 to its right.
  const Engine::Vector3 end = start + transform.Right() * (CONVEYOR_SIDE - side) + transform.Up() * CONVEYOR_UP +
                              transform.Forward() * CONVEYOR_AHEAD;
  // The soldiers come out on the track where the card stood, and slide on along it.
  m_ReleasePoint = start;
  // Kept in members because the card itself has moved on by the time the second routine uses them.
  m_ReleaseForward = transform.Forward();
  // The slide's clock advances by the physics step each frame, as the card was tuned with: at a
  // frame rate above the physics rate it takes longer than its duration.
  float time = 0.0f;
  // A duration of zero skips the loop, and the soldiers follow at once without a slide.
  while (time < m_ConveyorAnimDuration) {
    const float t = m_ConveyorAnimDuration > 0.0f ? std::clamp(time / m_ConveyorAnimDuration, 0.0f, 1.0f) : 1.0f;
    transform.SetPosition(start + (end - start) * t);
    // With a physics step of 0.02 s and a duration of 1 s, the slide takes about 50 frames
    // whatever the frame rate.
    time += Engine::Time::FixedDeltaTime();
    co_await Engine::Wait::NextFrame();
  }
  StartRoutine(IEStartSoldierSpawn());
}

float CollectibleSoldierCard::SquadDamage() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  const Runner* runner = level ? level->GetRunner() : nullptr;
  const Game::RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
  // Without a level, runner or shooter a soldier gets a damage of 1.
  return shooter ? shooter->m_ShootData.m_Damage : 1.0f;
}

// Resets everything a release depends on, because the figure may be new or may have been used
// before. It must run before Release: it clears velocity and force, and would wipe out a push
// already given.
void CollectibleSoldierCard::Arm(Engine::SceneObject& soldier) const {
  // The figure's own behaviour stops: from here on it is a body pushed along the track.
  for (const auto& component : soldier.Components()) {
    Engine::Component* c = component.get();
    if (dynamic_cast<Engine::Collider*>(c) || dynamic_cast<Engine::Rigidbody*>(c) ||
        dynamic_cast<Engine::ConstantForce*>(c) || dynamic_cast<ReleasedSoldier*>(c))
      continue;
    // The parts that move the figure or take its collisions are skipped above; whatever else is
    // enabled goes off. New parts are added only after this loop, so the component list does not
    // change while it is being walked.
    if (c->IsEnabled()) c->SetEnabled(false);
  }
  Engine::Transform& transform = soldier.GetTransform();
  transform.SetPosition(m_ReleasePoint);
  transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  transform.SetLocalScale(Engine::Vector3(SOLDIER_SCALE));
  // A pooled figure keeps the pieces its last release added.
  auto* box = soldier.Get<Engine::BoxCollider>();
  if (!box) box = soldier.AddComponent<Engine::BoxCollider>();
  box->SetCenter(SOLDIER_BOX_CENTER);
  box->SetSize(SOLDIER_BOX_SIZE);
  // A solid box, so that other bodies can collide with the figure instead of passing through it.
  box->SetIsTrigger(false);
  if (!box->IsEnabled()) box->SetEnabled(true);
  auto* body = soldier.Get<Engine::Rigidbody>();
  if (!body) body = soldier.AddComponent<Engine::Rigidbody>();
  // The track is drawn, not solid: a body would fall through it, so it keeps the height it was
  // released at, and slides there as on the ground.
  body->SetUseGravity(false);
  // The flags are joined through integers to hold both at once; frozen rotation keeps the figure
  // from toppling when something bumps it.
  body->SetConstraints(
      static_cast<Engine::RigidbodyConstraints>(static_cast<int32_t>(Engine::RigidbodyConstraints::FreezeRotation) |
                                                static_cast<int32_t>(Engine::RigidbodyConstraints::FreezePositionY)));
  body->SetDrag(SOLDIER_DRAG);
  // A reused body could still carry the motion of its last run.
  body->SetVelocity(Engine::Vector3(0.0f));
  body->SetAngularVelocity(Engine::Vector3(0.0f));
  if (!soldier.Get<Engine::ConstantForce>()) soldier.AddComponent<Engine::ConstantForce>();
  // Starts from no force; the push is handed to Release afterwards.
  soldier.Get<Engine::ConstantForce>()->m_Force = Engine::Vector3(0.0f);
}

Engine::Routine CollectibleSoldierCard::IEStartSoldierSpawn() {
  Managers::Pooler* pooler = m_SoldierPooler.Get();
  // Checked before the count is read, so a card without a usable pool warns once and not for each
  // soldier.
  if (!pooler || pooler->PoolCount() == 0) {
    Engine::Log::Warning("Soldier card \"" + GetSceneObject().Path() +
                         "\" has no soldier pool (m_SoldierPooler): its soldiers are not released");
    co_return;
  }
  // The count is settled by now, because Damage ignores hits once the card is collected.
  const int32_t count = SoldierCount();
  for (int32_t i = 0; i < count; ++i) {
    Engine::SceneObject* soldier = pooler->GetPooledObject(0);
    // When the pool gives no figure the release ends, and the remaining soldiers do not come out.
    if (!soldier) break;
    Arm(*soldier);
    if (auto* released = soldier->Get<ReleasedSoldier>())
      released->Release(m_ReleaseForward * PUSH_FORCE, PUSH_AFTER, SquadDamage());
    else
      Engine::Log::Warning("Soldier card \"" + GetSceneObject().Path() +
                           "\": its soldier figure has no ReleasedSoldier; it stands where it was released");
    // All figures start at the same point, so the pause gives each one time to clear it before the
    // next solid box appears. With 5 soldiers and 0.1 s, the last comes out about 0.4 s after the
    // first.
    co_await Engine::Wait::Seconds(m_PerSoldierSpawnDelay);
  }
}

}  // namespace Orvane::RunnerGenerator
