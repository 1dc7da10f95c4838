#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

class Collider;
class Rigidbody;

namespace detail {
class WorldImpl;
}

// The running simulation of one runtime, a RuntimeSystem. Create one after the Runtime; it adds
// itself to that runtime and removes itself when destroyed (destroy it before the runtime). A
// runtime has at most one (a second one logs an error and stays idle); two runtimes, each with
// its own world, run side by side in one process. The colliders and bodies of the runtime's
// scenes that exist when it is created join it at its first sync; those enabled later join
// when they are enabled; when it goes they become inert again (their velocities are kept).
//
// Each fixed step (after every component's OnFixedStep): changes since the last step are
// applied (enabled, disabled, moved, rescaled, re-layered objects, new forces), the world is
// stepped once by exactly the fixed delta time, dynamic bodies write their poses to their
// transforms, the touching pairs are compared with those of the last step, and the contact
// hooks run: enter for new pairs, stay for kept ones, exit for ended ones, heard by both
// colliders' objects (and by the objects of their rigid bodies). Changes made inside a hook
// are applied after the dispatch; a collider whose object was deactivated or that was
// disabled during the dispatch gets no further enter or stay hooks of that step. Only what
// changed is looked at: a collider that stands still costs a step nothing.
class PhysicsWorld : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime* runtime = Runtime::Current());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime (what queries and newly enabled components use), or null.
  static PhysicsWorld* Current() { return Of(Runtime::Current()); }
  static PhysicsWorld* Of(const Runtime* runtime) { return runtime ? runtime->FindSystem<PhysicsWorld>() : nullptr; }

  void FixedStep(float fixedDeltaTime) override;
  // Applies pending changes without stepping (queries call this).
  void Sync();
  // Whether contact hooks are being delivered now.
  bool IsDispatching() const;

  // Counts, for tests and the debug panel.
  size_t BodyCount() const;
  size_t ColliderCount() const;
  size_t TouchingPairCount() const;

  // Membership, for the components (Collider and Rigidbody OnEnable). An idle world takes none.
  void Join(Collider& collider);
  void Join(Rigidbody& body);

  detail::WorldImpl& Impl() { return *m_Impl; }

 private:
  // Null for an idle world.
  Runtime* m_Runtime;
  std::unique_ptr<detail::WorldImpl> m_Impl;
};

}  // namespace Orvane::Engine
