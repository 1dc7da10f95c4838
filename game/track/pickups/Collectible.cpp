/*
 * Gives plain pick-ups their basic hint and makes them stop bullets; derived kinds call Hint
 * first, then add their offer to it.
 */
#include "game/track/pickups/Collectible.h"

#include "engine/core/SceneObject.h"
#include "game/shooting/Bullet.h"

namespace Orvane::RunnerGenerator {

void Collectible::Hint(TrackHint& out) const {
  out = TrackHint{};
  out.m_Roles = TrackHint::Pickup;
  out.m_HalfWidth = ColliderHalfWidth(0.6f);
}

void Collectible::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  Interactable::Damage(bullet, hitPoint);
  if (bullet) bullet->GetSceneObject().SetActive(false);
}

}  // namespace Orvane::RunnerGenerator
