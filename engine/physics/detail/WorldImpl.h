#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/ComponentState.h"
#include "engine/physics/detail/ContactDispatch.h"
#include "engine/physics/detail/WorldSync.h"

namespace Orvane::Engine::detail {

// The Bullet world behind one PhysicsWorld, the colliders and bodies it holds (its members)
// and the order of a step. Members join when they are enabled while the world's runtime is
// current (or when the world starts) and leave when they are destroyed or the world ends;
// everything about them lives here or in their own state, nothing in the process at large.
class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Makes the component a member; it enters Bullet at the next sync (when enabled).
  void Join(Collider& collider);
  void Join(Rigidbody& body);
  // Ends its membership: its Bullet objects leave at once.
  void Leave(Collider& collider);
  void Leave(Rigidbody& body);
  // Something about a member changed: the next sync looks at it.
  void MarkChanged(Collider& collider) { m_Sync.MarkChanged(collider); }
  void MarkChanged(Rigidbody& body) { m_Sync.MarkChanged(body); }
  // From the members' transform watchers.
  void OnMoved(Collider& collider);
  void OnMoved(Rigidbody& body);

  void Step(float dt);
  // Applies the changes made since the last sync (not while hooks are being delivered).
  void Sync();
  bool Dispatching() const { return m_Contacts.Dispatching(); }
  size_t TouchingPairs() const { return m_Contacts.TouchingPairs(); }
  size_t BodyCount() const;
  size_t ColliderCount() const;

  btDiscreteDynamicsWorld& World() { return *m_World; }
  btCollisionDispatcher& Dispatcher() { return *m_Dispatcher; }
  const std::vector<Rigidbody*>& Bodies() const { return m_Bodies; }
  // The step length the bodies' damping was worked out for.
  float StepLength() const { return m_LastDt; }

  // Bullet objects join, leave or change their filter: the candidate lists below are rebuilt.
  void MembershipChanged() { ++m_Membership; }
  // The objects in Bullet whose group meets `mask`, when there are at most MAX_CANDIDATES of
  // them; null when there are more (the broadphase then finds them faster). A ray over a few
  // layers (the clones looking for their platform) then tests those alone, whatever else crowds
  // its path. Kept per mask until the membership changes; allocates only the first time.
  static constexpr size_t MAX_CANDIDATES = 96;
  const std::vector<btCollisionObject*>* Candidates(uint32_t mask);

  // The collider an object (and compound child index) stands for, or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static ColliderState& StateOf(Collider& collider) { return *collider.m_State; }
  static BodyState& StateOf(Rigidbody& body) { return *body.m_State; }

 private:
  // Gravity, sleeping and the layer matrix are shared settings (Physics); changes reach the
  // members they concern at the next sync.
  void PickUpSettings();

  std::unique_ptr<btDefaultCollisionConfiguration> m_Config;
  std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
  std::unique_ptr<btBroadphaseInterface> m_Broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
  std::unique_ptr<btDiscreteDynamicsWorld> m_World;
  std::unique_ptr<btOverlapFilterCallback> m_Filter;

  std::vector<Collider*> m_Colliders;
  std::vector<Rigidbody*> m_Bodies;
  uint32_t m_NextId = 1;
  Vector3 m_Gravity{0.0f};
  bool m_Sleeping = true;
  uint32_t m_MatrixVersion = 0;
  float m_LastDt = 0.02f;

  struct CandidateList {
    uint32_t mask = 0;
    uint64_t membership = 0;
    bool valid = false, tooMany = false;
    std::vector<btCollisionObject*> objects;
  };
  uint64_t m_Membership = 1;
  std::array<CandidateList, 4> m_Candidates;
  size_t m_NextCandidateList = 0;

  WorldSync m_Sync{*this};
  ContactDispatch m_Contacts{*this};
};

}  // namespace Orvane::Engine::detail
