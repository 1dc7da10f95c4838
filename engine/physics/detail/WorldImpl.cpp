#include "engine/physics/detail/WorldImpl.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace Orvane::Engine::detail {

namespace {

// Pairs Bullet would test: layers that meet, never two static colliders, never a body with
// its own triggers, and two solids only when one of them is dynamic.
class LayerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Objects of a body carry its id; static colliders carry 0.
    const int body0 = o0->getUserIndex2(), body1 = o1->getUserIndex2();
    if (body0 == body1) return false;
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject() && o0->hasContactResponse() &&
        o1->hasContactResponse())
      return false;
    return true;
  }
};

// Bullet's world with one continuous-collision sweep per fast body and step instead of two:
// Bullet sweeps each fast body before solving (for predictive contacts) and again after it (to
// stop the body where the sweep meets a solid), and the contact dispatch sweeps it once more
// for the triggers it passed. The stop after the solve alone keeps a fast body out of thin
// solids; it touches them from the next step on, where the solver takes over.
class OneSweepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

}  // namespace

void ColliderState::OnTransformChanged() {
  if (world) world->OnMoved(owner);
}

void BodyState::OnTransformChanged() {
  if (world) world->OnMoved(owner);
}

WorldImpl::WorldImpl() {
  m_Config = std::make_unique<btDefaultCollisionConfiguration>();
  m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
  m_Broadphase = std::make_unique<btDbvtBroadphase>();
  m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m_World = std::make_unique<OneSweepWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(), m_Config.get());
  m_Filter = std::make_unique<LayerFilter>();
  m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
  // Static colliders are kept asleep and refreshed by hand when their transforms move, so
  // Bullet does not recompute unchanged boxes every step.
  m_World->setForceUpdateAllAabbs(false);
  m_Gravity = Physics::Gravity();
  m_Sleeping = Physics::SleepingEnabled();
  m_MatrixVersion = Physics::MatrixVersion();
  m_World->setGravity(ToBt(m_Gravity));
  for (CandidateList& list : m_Candidates) list.objects.reserve(MAX_CANDIDATES);
}

WorldImpl::~WorldImpl() {
  // Colliders first, so bodies leave with empty shapes; Leave takes each off the back.
  while (!m_Colliders.empty()) Leave(*m_Colliders.back());
  while (!m_Bodies.empty()) Leave(*m_Bodies.back());
}

// --- Membership ---

void WorldImpl::Join(Collider& collider) {
  ColliderState& s = StateOf(collider);
  if (s.world) return;
  s.world = this;
  s.id = m_NextId++;
  s.memberIndex = static_cast<uint32_t>(m_Colliders.size());
  s.attachDirty = true;
  m_Colliders.push_back(&collider);
  collider.GetTransform().AddWatcher(s);
  m_Sync.MarkChanged(collider);
}

void WorldImpl::Join(Rigidbody& body) {
  BodyState& s = StateOf(body);
  if (s.world) return;
  s.world = this;
  s.id = m_NextId++;
  s.memberIndex = static_cast<uint32_t>(m_Bodies.size());
  m_Bodies.push_back(&body);
  body.GetTransform().AddWatcher(s);
  m_Sync.MarkChanged(body);
}

void WorldImpl::Leave(Collider& collider) {
  ColliderState& s = StateOf(collider);
  if (s.world != this) return;
  m_Sync.Detach(collider);
  m_Sync.Forget(collider);
  Collider* last = m_Colliders.back();
  m_Colliders[s.memberIndex] = last;
  StateOf(*last).memberIndex = s.memberIndex;
  m_Colliders.pop_back();
  collider.GetTransform().RemoveWatcher(s);
  s.world = nullptr;
  s.id = 0;
  s.layer = -1;
  s.attachDirty = true;
  // Step marks count this world's steps; another world counts its own.
  s.pairSweepStep = 0;
}

void WorldImpl::Leave(Rigidbody& body) {
  BodyState& s = StateOf(body);
  if (s.world != this) return;
  m_Sync.RemoveBody(body);
  m_Sync.Forget(body);
  Rigidbody* last = m_Bodies.back();
  m_Bodies[s.memberIndex] = last;
  StateOf(*last).memberIndex = s.memberIndex;
  m_Bodies.pop_back();
  body.GetTransform().RemoveWatcher(s);
  // The Bullet body carries this world's id; another world makes its own.
  s.body.reset();
  s.world = nullptr;
  s.id = 0;
  s.layer = -1;
  s.shapeDirty = s.settingsDirty = true;
  s.pairSweepStep = 0;
}

void WorldImpl::OnMoved(Collider& collider) {
  // The body being written back carries its own colliders along; WriteBack settles them.
  const Rigidbody* writing = m_Sync.WritingBack();
  if (writing && StateOf(collider).body == writing) return;
  m_Sync.MarkChanged(collider);
}

void WorldImpl::OnMoved(Rigidbody& body) {
  if (&body == m_Sync.WritingBack()) return;
  m_Sync.MarkChanged(body);
}

size_t WorldImpl::BodyCount() const {
  size_t n = 0;
  for (Rigidbody* rb : m_Bodies) n += StateOf(*rb).inWorld ? 1 : 0;
  return n;
}

size_t WorldImpl::ColliderCount() const {
  size_t n = 0;
  for (Collider* c : m_Colliders) n += StateOf(*c).role != ColliderRole::None ? 1 : 0;
  return n;
}

Collider* WorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != KIND_BODY) return nullptr;
  BodyState& s = StateOf(*static_cast<Rigidbody*>(object->getUserPointer()));
  if (s.parts.empty()) return nullptr;
  if (!s.compound) return s.parts[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(s.parts.size())) return nullptr;
  return s.parts[static_cast<size_t>(childIndex)];
}

const std::vector<btCollisionObject*>* WorldImpl::Candidates(uint32_t mask) {
  CandidateList* list = nullptr;
  for (CandidateList& c : m_Candidates)
    if (c.valid && c.mask == mask) list = &c;
  if (!list) {
    list = &m_Candidates[m_NextCandidateList];
    m_NextCandidateList = (m_NextCandidateList + 1) % m_Candidates.size();
    list->valid = false;
  }
  if (!list->valid || list->membership != m_Membership) {
    list->mask = mask;
    list->membership = m_Membership;
    list->valid = true;
    list->tooMany = false;
    list->objects.clear();
    const btCollisionObjectArray& objects = m_World->getCollisionObjectArray();
    for (int i = 0; i < objects.size() && !list->tooMany; ++i) {
      const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
      if (!proxy || !(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) continue;
      if (list->objects.size() == MAX_CANDIDATES)
        list->tooMany = true;
      else
        list->objects.push_back(objects[i]);
    }
  }
  return list->tooMany ? nullptr : &list->objects;
}

// --- Sync and step ---

void WorldImpl::PickUpSettings() {
  if (m_MatrixVersion != Physics::MatrixVersion()) {
    // Every object in Bullet carries the old filter; the syncs below refilter them.
    m_MatrixVersion = Physics::MatrixVersion();
    for (Collider* c : m_Colliders)
      if (StateOf(*c).role != ColliderRole::None) m_Sync.MarkChanged(*c);
    for (Rigidbody* rb : m_Bodies) m_Sync.MarkChanged(*rb);
  }
  const Vector3 gravity = Physics::Gravity();
  const bool sleeping = Physics::SleepingEnabled();
  if (gravity != m_Gravity || sleeping != m_Sleeping) {
    m_Gravity = gravity;
    m_Sleeping = sleeping;
    m_World->setGravity(ToBt(gravity));
    // Bullet hands a new gravity to awake bodies only; the settings pass gives it to all.
    for (Rigidbody* rb : m_Bodies) m_Sync.NeedsSettings(*rb);
  }
}

void WorldImpl::Sync() {
  // Changes made inside a hook wait for the end of the dispatch.
  if (m_Contacts.Dispatching()) return;
  PickUpSettings();
  m_Sync.Sync();
}

void WorldImpl::Step(float dt) {
  if (dt != m_LastDt) {
    m_LastDt = dt;
    for (Rigidbody* rb : m_Bodies) m_Sync.NeedsSettings(*rb);
  }
  Sync();
  m_Sync.ApplyMoves();
  m_World->stepSimulation(dt, 0, dt);
  m_Sync.WriteBack();
  m_Contacts.Gather();
  m_Contacts.Diff();
  m_Contacts.Dispatch();
  Sync();
}

}  // namespace Orvane::Engine::detail
