#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/detail/ComponentState.h"

namespace Orvane::Engine::detail {

// Components -> Bullet, and the step's poses back. Keeps the world's list of bodies and
// colliders that changed since the last sync (moved, switched, re-layered, reshaped, given
// forces or settings) and brings only those to Bullet; an unchanged collider costs nothing.
class WorldSync {
 public:
  // Room up front for a level's worth of changes per step, so play does not grow the lists.
  explicit WorldSync(WorldImpl& world) : m_World(world) {
    m_Found.reserve(64);
    m_ChangedBodies.reserve(256);
    m_ChangedColliders.reserve(1024);
  }

  // Puts a member of the world on the list of changes (once).
  void MarkChanged(Collider& collider);
  void MarkChanged(Rigidbody& body);
  // The body's mass properties, filter or damping need redoing.
  void NeedsSettings(Rigidbody& body);
  // Takes a member off the list (it is leaving the world).
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);

  // Brings every listed change to Bullet. Runs no hooks.
  void Sync();
  // Before the step: MovePosition/MoveRotation, and the poses and velocities the step starts from.
  void ApplyMoves();
  // After the step: simulated and moved bodies write their poses to their transforms.
  void WriteBack();
  // The body whose transform WriteBack is writing now: those writes are no change to look at.
  const Rigidbody* WritingBack() const { return m_WritingBack; }

  // Out of Bullet at once (a collider or body leaving, or switched off during a dispatch).
  void Detach(Collider& collider);
  void RemoveBody(Rigidbody& body);

 private:
  void SyncBody(Rigidbody& rb);
  void SyncCollider(Collider& collider);
  void Attach(Collider& collider, Rigidbody* body);
  void BuildShape(Collider& collider);
  void AddStandalone(Collider& collider);
  void AddBodyToWorld(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void RefreshBounds(btCollisionObject& object);

  WorldImpl& m_World;
  // Null entries are members that left after being listed.
  std::vector<Rigidbody*> m_ChangedBodies;
  std::vector<Collider*> m_ChangedColliders;
  std::vector<Collider*> m_Found;
  const Rigidbody* m_WritingBack = nullptr;
};

}  // namespace Orvane::Engine::detail
