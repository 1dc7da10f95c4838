/*
 * Turns a bullet towards another target at each hit until its bounces are used up or nothing is
 * left in range. Apply records the object hit, asks FindNextTarget for the nearest other one, then
 * redirects the bullet or ends it, with damage dealt either way.
 */
#include "game/shooting/Ricochet.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"

namespace Orvane::RunnerGenerator {

namespace {
// Room made once per copy; a search rarely finds more.
constexpr size_t RESERVED_FOUND = 64;
// Bounces of one bullet: each looks for the next target around it.
constexpr int32_t MAX_BOUNCES = 64;
}  // namespace

void Ricochet::Describe(Engine::Schema<Ricochet>& s) {
  s.Inherit<Skill>();
  s.Field("m_BounceCount", &Ricochet::m_BounceCount).Range(0, MAX_BOUNCES);
  s.Field("m_Range", &Ricochet::m_Range).Min(0);
}

void Ricochet::OnCreate() {
  m_InteractedList.reserve(1);
  m_Found.reserve(RESERVED_FOUND);
}

void Ricochet::CopySettingsFrom(const Skill& source) {
  Skill::CopySettingsFrom(source);
  // The flight's state is emptied whatever the source's kind, so a reused copy does not start with
  // the last flight's count or target.
  m_BouncedCount = 0;
  m_InteractedList.clear();
  if (const auto* ricochet = dynamic_cast<const Ricochet*>(&source)) {
    m_BounceCount = ricochet->m_BounceCount;
    m_Range = ricochet->m_Range;
  }
}

bool Ricochet::HasHit(Game::IDamageable& object) const {
  for (const auto& hit : m_InteractedList)
    if (hit.Get() == object.Object()) return true;
  return false;
}

Game::IDamageable* Ricochet::FindNextTarget(Game::IDamageable& current) {
  const Engine::Vector3 from = current.Object()->GetTransform().Position();
  // The sphere is centred on the bullet, but candidates are ranked by their distance from the
  // centre of the object hit.
  Engine::Physics::OverlapSphere(GetTransform().Position(), static_cast<float>(m_Range), m_Found,
                                 m_InteractableLayers.m_Mask);
  Game::IDamageable* best = nullptr;
  float bestDistance = 0.0f;
  for (Engine::Collider* collider : m_Found) {
    auto* candidate = collider->GetSceneObject().Get<Game::IDamageable>();
    if (!candidate || !candidate->TakesSkills() || HasHit(*candidate) || !candidate->IsIntact()) continue;
    const float distance = glm::length(collider->GetTransform().Position() - from);
    // Strictly nearer replaces: the first found wins a tie.
    if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
  }
  return best;
}

void Ricochet::Apply(Engine::Component* target) {
  auto* current = dynamic_cast<Game::IDamageable*>(target);
  if (!current || !current->TakesSkills() || HasHit(*current)) return;
  // Only this hit is remembered: the next bounce leaves it, a later one may come back to it.
  m_InteractedList.clear();
  // Recorded before the search: otherwise the object just hit, at distance 0, would be its own
  // nearest target.
  m_InteractedList.emplace_back(current->Object());
  Bullet* bullet = m_Bullet.Get();
  const Engine::Vector3 here = GetTransform().Position();
  // With m_BounceCount at 2, hits arriving with counts 0 and 1 may bounce; the third arrives with
  // 2 and ends the bullet.
  Game::IDamageable* next = m_BouncedCount < m_BounceCount ? FindNextTarget(*current) : nullptr;
  if (!next) {
    current->Damage(bullet, here);
    if (bullet) bullet->Deactive();
    return;
  }
  Engine::Vector3 direction = next->Object()->GetTransform().Position() - here;
  const float length = glm::length(direction);
  // A target at the bullet's own position gives a zero vector here rather than a division by zero.
  direction = length > 1e-5f ? direction / length : Engine::Vector3(0.0f);
  // Height differences between targets must not steer the bullet up or down.
  direction.y = 0.0f;
  if (bullet) bullet->ChangeBulletDirection(direction);
  current->Damage(bullet, here);
  ++m_BouncedCount;
}

}  // namespace Orvane::RunnerGenerator
