#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace Orvane::Engine::detail {

namespace {

// Bit flags of Bullet's collision filter: one group per layer, so layers map one to one.
int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
int MaskOf(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer & 31)); }

// Bullet's damping is a fraction lost per second, applied as (1 - d)^dt; this gives the
// common engine drag, velocity *= 1 - drag * dt, at the step length in use.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

btTransform PoseOf(const Collider& collider) {
  return btTransform(ToBt(collider.WorldRotation()), ToBt(collider.WorldCenter()));
}

btTransform PoseOf(const Transform& transform) {
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// The nearest live rigid body on the object or above it.
Rigidbody* FindBody(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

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

// Collects everything a moving collider's shape passes through during one step.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(std::vector<const btCollisionObject*>& hits, std::vector<int>& children, int group, int mask,
                 int ownBody, const btCollisionObject* self, bool solidsToo)
      : m_Hits(hits), m_Children(children), m_OwnBody(ownBody), m_Self(self), m_SolidsToo(solidsToo) {
    m_collisionFilterGroup = group;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask) ||
        !(m_collisionFilterGroup & proxy->m_collisionFilterMask))
      return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == m_Self || (m_OwnBody != 0 && object->getUserIndex2() == m_OwnBody)) return false;
    return m_SolidsToo || !object->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    m_Hits.push_back(result.m_hitCollisionObject);
    m_Children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
    return m_closestHitFraction;
  }

 private:
  std::vector<const btCollisionObject*>& m_Hits;
  std::vector<int>& m_Children;
  int m_OwnBody;
  const btCollisionObject* m_Self;
  bool m_SolidsToo;
};

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

// --- Registry ---

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

void Registry::Add(Collider& collider) {
  ColliderState& s = WorldImpl::StateOf(collider);
  s.id = nextId++;
  s.registryIndex = static_cast<uint32_t>(colliders.size());
  colliders.push_back(&collider);
}

void Registry::Remove(Collider& collider) {
  const uint32_t index = WorldImpl::StateOf(collider).registryIndex;
  colliders[index] = colliders.back();
  WorldImpl::StateOf(*colliders[index]).registryIndex = index;
  colliders.pop_back();
}

void Registry::Add(Rigidbody& body) {
  BodyState& s = WorldImpl::StateOf(body);
  s.id = nextId++;
  s.registryIndex = static_cast<uint32_t>(bodies.size());
  bodies.push_back(&body);
}

void Registry::Remove(Rigidbody& body) {
  const uint32_t index = WorldImpl::StateOf(body).registryIndex;
  bodies[index] = bodies.back();
  WorldImpl::StateOf(*bodies[index]).registryIndex = index;
  bodies.pop_back();
}

// --- World ---

WorldImpl::WorldImpl() {
  m_Config = std::make_unique<btDefaultCollisionConfiguration>();
  m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
  m_Broadphase = std::make_unique<btDbvtBroadphase>();
  m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m_World =
      std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(), m_Config.get());
  m_Filter = std::make_unique<LayerFilter>();
  m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
  // Static colliders are kept asleep and refreshed by hand when their transforms move, so
  // Bullet does not recompute 200 unchanged boxes every step.
  m_World->setForceUpdateAllAabbs(false);
  SetGravity(Physics::Gravity());
  // The contact lists are kept from step to step; room up front means play does not grow them.
  constexpr size_t CONTACTS = 256;
  for (int i = 0; i < 2; ++i) m_Pairs[i].reserve(CONTACTS), m_Points[i].reserve(CONTACTS);
  m_Events.reserve(CONTACTS);
  m_Found.reserve(CONTACTS);
}

WorldImpl::~WorldImpl() {
  Registry& registry = Registry::Get();
  for (Collider* c : registry.colliders) Detach(*c);
  for (Rigidbody* rb : registry.bodies) RemoveBody(*rb);
  m_World.reset();
}

size_t WorldImpl::BodyCount() const {
  size_t n = 0;
  for (Rigidbody* rb : Registry::Get().bodies) n += StateOf(*rb).inWorld ? 1 : 0;
  return n;
}

size_t WorldImpl::ColliderCount() const {
  size_t n = 0;
  for (Collider* c : Registry::Get().colliders) n += StateOf(*c).role != ColliderRole::None ? 1 : 0;
  return n;
}

void WorldImpl::RefreshBounds(btCollisionObject& object) {
  // Static objects sleep and kinematic ones are only refreshed by the step; queries before it
  // must see the new place.
  if (object.getBroadphaseHandle()) m_World->updateSingleAabb(&object);
}

void WorldImpl::SetGravity(const Vector3& gravity) {
  m_World->setGravity(ToBt(gravity));
  // Bullet hands the new gravity to awake bodies only; the settings pass gives it to all.
  for (Rigidbody* rb : Registry::Get().bodies) StateOf(*rb).settingsDirty = true;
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

// --- Sync: components -> Bullet ---

void WorldImpl::Sync() {
  Registry& registry = Registry::Get();
  // Bodies first, so colliders find their bodies in the world; hooks cannot run in here, so
  // the lists keep their shape.
  for (size_t i = 0; i < registry.bodies.size(); ++i) SyncBody(*registry.bodies[i]);
  for (size_t i = 0; i < registry.colliders.size(); ++i) SyncCollider(*registry.colliders[i]);
  for (Rigidbody* rb : registry.bodies) {
    BodyState& s = StateOf(*rb);
    if (!s.inWorld) continue;
    if (s.shapeDirty) RebuildBody(*rb);
    if (s.settingsDirty) ApplyBodySettings(*rb);
  }
}

void WorldImpl::SyncBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  const bool live = rb.IsActiveAndEnabled();
  if (!live) {
    if (s.inWorld) RemoveBody(rb);
    return;
  }
  if (!s.inWorld) AddBodyToWorld(rb);
  const Transform& transform = rb.GetTransform();
  if (transform.Version() != s.writtenVersion) {
    // Moved from outside the simulation: a teleport for every kind of body.
    btTransform pose = PoseOf(transform);
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    s.body->activate();
    s.writtenVersion = transform.Version();
    RefreshBounds(*s.body);
  }
  const int layer = rb.GetSceneObject().Layer();
  if (layer != s.layer || s.matrixVersion != Physics::MatrixVersion() || s.sleepVersion != Registry::Get().sleepVersion)
    s.settingsDirty = true;
  if (rb.m_Force != Vector3(0.0f)) {
    s.body->applyCentralForce(ToBt(rb.m_Force));
    s.body->activate();
    rb.m_Force = Vector3(0.0f);
  }
  if (rb.m_TorqueAcceleration != Vector3(0.0f)) {
    // The torque that gives this angular acceleration, I * a, in world axes.
    rb.m_Torque += ToVector(s.body->getInvInertiaTensorWorld().inverse() * ToBt(rb.m_TorqueAcceleration));
    rb.m_TorqueAcceleration = Vector3(0.0f);
  }
  if (rb.m_Torque != Vector3(0.0f)) {
    s.body->applyTorque(ToBt(rb.m_Torque));
    s.body->activate();
    rb.m_Torque = Vector3(0.0f);
  }
  if (rb.m_TorqueImpulse != Vector3(0.0f)) {
    s.body->applyTorqueImpulse(ToBt(rb.m_TorqueImpulse));
    s.body->activate();
    rb.m_TorqueImpulse = Vector3(0.0f);
  }
}

void WorldImpl::AddBodyToWorld(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.m_Mass, nullptr, &s.empty, btVector3(0, 0, 0));
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&rb);
    s.body->setUserIndex(KIND_BODY);
    s.body->setUserIndex2(static_cast<int>(s.id));
  }
  btTransform pose = PoseOf(rb.GetTransform());
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.body->setLinearVelocity(ToBt(rb.m_Velocity));
  s.body->setAngularVelocity(ToBt(rb.m_AngularVelocity));
  s.body->clearForces();
  s.writtenVersion = rb.GetTransform().Version();
  s.inWorld = true;
  s.shapeDirty = true;
  s.settingsDirty = true;
  // Colliders at and below the body may belong to it now. Those of a body that leaves lose
  // their place (RemoveBody) and look again by themselves.
  m_Found.clear();
  rb.GetSceneObject().FindAllInChildren<Collider>(m_Found, true);
  for (Collider* c : m_Found) StateOf(*c).attachDirty = true;
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  if (!s.inWorld) return;
  // Velocities survive a switch-off, as the component's own state.
  rb.m_Velocity = ToVector(s.body->getLinearVelocity());
  rb.m_AngularVelocity = ToVector(s.body->getAngularVelocity());
  if (s.body->getBroadphaseHandle()) m_World->removeRigidBody(s.body.get());
  s.inWorld = false;
  for (Collider* c : s.parts) {
    ColliderState& cs = StateOf(*c);
    cs.role = ColliderRole::None;
    cs.body = nullptr;
    cs.childIndex = -1;
  }
  s.parts.clear();
  std::vector<Collider*> triggers;
  triggers.swap(s.triggers);
  for (Collider* c : triggers) Detach(*c);
  s.compound.reset();
  s.body->setCollisionShape(&s.empty);
}

void WorldImpl::RebuildBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  s.shapeDirty = false;
  const bool wasIn = s.body->getBroadphaseHandle() != nullptr;
  if (wasIn) m_World->removeRigidBody(s.body.get());
  s.compound.reset();
  btCollisionShape* shape = &s.empty;
  SceneObject& bodyObject = rb.GetSceneObject();
  const btTransform bodyPose = PoseOf(rb.GetTransform());
  float threshold = 0.0f;
  if (s.parts.size() == 1 && &s.parts[0]->GetSceneObject() == &bodyObject && s.parts[0]->Center() == Vector3(0.0f)) {
    ColliderState& cs = StateOf(*s.parts[0]);
    shape = cs.shape.get();
    cs.childIndex = 0;
    cs.local.setIdentity();
    threshold = cs.innerRadius;
  } else if (!s.parts.empty()) {
    s.compound = std::make_unique<btCompoundShape>(s.parts.size() > 8);
    for (size_t i = 0; i < s.parts.size(); ++i) {
      ColliderState& cs = StateOf(*s.parts[i]);
      cs.local = bodyPose.inverseTimes(PoseOf(*s.parts[i]));
      cs.childIndex = static_cast<int>(i);
      s.compound->addChildShape(cs.local, cs.shape.get());
      threshold = i == 0 ? cs.innerRadius : std::min(threshold, cs.innerRadius);
    }
    shape = s.compound.get();
  }
  s.body->setCollisionShape(shape);
  // Bullet's own sweep keeps fast bodies from passing through thin solids.
  s.body->setCcdMotionThreshold(threshold * 0.5f);
  s.body->setCcdSweptSphereRadius(threshold * 0.4f);
  // ApplyBodySettings puts the body back with its filter and the new mass properties.
  s.settingsDirty = true;
}

void WorldImpl::ApplyBodySettings(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  s.settingsDirty = false;
  btRigidBody& body = *s.body;
  if (body.getBroadphaseHandle()) m_World->removeRigidBody(&body);
  const bool kinematic = rb.m_IsKinematic;
  const float mass = kinematic ? 0.0f : std::max(rb.m_Mass, 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (body.getCollisionShape() == &s.empty)
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    else
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  // setMassProps marks massless bodies static; a kinematic body is not, for the pair filter.
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  const int c = static_cast<int>(rb.m_Constraints);
  body.setLinearFactor(btVector3(c & 2 ? 0.0f : 1.0f, c & 4 ? 0.0f : 1.0f, c & 8 ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(c & 16 ? 0.0f : 1.0f, c & 32 ? 0.0f : 1.0f, c & 64 ? 0.0f : 1.0f));
  body.setDamping(DampingFor(rb.m_Drag, m_LastDt), DampingFor(rb.m_AngularDrag, m_LastDt));
  if (rb.m_UseGravity)
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const bool keepAwake = kinematic || !Physics::SleepingEnabled();
  body.forceActivationState(keepAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  s.layer = rb.GetSceneObject().Layer();
  s.matrixVersion = Physics::MatrixVersion();
  s.sleepVersion = Registry::Get().sleepVersion;
  const bool hasSolid = body.getCollisionShape() != &s.empty;
  m_World->addRigidBody(&body, hasSolid ? GroupOf(s.layer) : 0, hasSolid ? MaskOf(s.layer) : 0);
  body.setGravity(rb.m_UseGravity ? m_World->getGravity() : btVector3(0, 0, 0));
}

void WorldImpl::SyncCollider(Collider& collider) {
  ColliderState& s = StateOf(collider);
  if (!collider.IsActiveAndEnabled()) {
    if (s.role != ColliderRole::None) Detach(collider);
    return;
  }
  SceneObject& object = collider.GetSceneObject();
  if (s.role == ColliderRole::None || s.attachDirty || s.parent != object.Parent()) {
    s.parent = object.Parent();
    s.attachDirty = false;
    Rigidbody* body = FindBody(object);
    if (body && !StateOf(*body).inWorld) body = nullptr;
    const ColliderRole want =
        !body ? ColliderRole::Static : (collider.m_IsTrigger ? ColliderRole::BodyTrigger : ColliderRole::BodyPart);
    if (want != s.role || body != s.body || s.shapeDirty) {
      Detach(collider);
      Attach(collider, body);
      return;
    }
  }
  const Transform& transform = collider.GetTransform();
  if (transform.Version() != s.seenVersion) {
    s.seenVersion = transform.Version();
    const Vector3 scale = transform.LossyScale();
    if (scale != s.scale) {
      Rigidbody* body = s.body;
      Detach(collider);
      Attach(collider, body);
      return;
    }
    if (s.role == ColliderRole::BodyPart) {
      // Moved relative to its body (a child collider shifted by game code).
      BodyState& bs = StateOf(*s.body);
      const btTransform local = PoseOf(s.body->GetTransform()).inverseTimes(PoseOf(collider));
      if (!(local.getOrigin() - s.local.getOrigin()).fuzzyZero() ||
          !(local.getBasis().getRow(0) - s.local.getBasis().getRow(0)).fuzzyZero() ||
          !(local.getBasis().getRow(1) - s.local.getBasis().getRow(1)).fuzzyZero()) {
        if (bs.compound) {
          s.local = local;
          bs.compound->updateChildTransform(s.childIndex, local);
          RefreshBounds(*bs.body);
        } else {
          bs.shapeDirty = true;
        }
      }
    } else {
      const btTransform pose = PoseOf(collider);
      s.object.setWorldTransform(pose);
      s.object.setInterpolationWorldTransform(pose);
      s.previous = pose;
      if (s.role == ColliderRole::BodyTrigger) s.local = PoseOf(s.body->GetTransform()).inverseTimes(pose);
      RefreshBounds(s.object);
    }
  }
  if (s.role != ColliderRole::BodyPart && (object.Layer() != s.layer || s.matrixVersion != Physics::MatrixVersion())) {
    m_World->removeCollisionObject(&s.object);
    AddStandalone(collider);
  }
}

void WorldImpl::Detach(Collider& collider) {
  ColliderState& s = StateOf(collider);
  switch (s.role) {
    case ColliderRole::None:
      return;
    case ColliderRole::Static:
      m_World->removeCollisionObject(&s.object);
      break;
    case ColliderRole::BodyTrigger: {
      m_World->removeCollisionObject(&s.object);
      auto& list = StateOf(*s.body).triggers;
      list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
      break;
    }
    case ColliderRole::BodyPart: {
      BodyState& bs = StateOf(*s.body);
      bs.parts.erase(std::remove(bs.parts.begin(), bs.parts.end(), &collider), bs.parts.end());
      // The body's shape may point at this collider's shape: rebuild before anything can use it.
      RebuildBody(*s.body);
      break;
    }
  }
  s.role = ColliderRole::None;
  s.body = nullptr;
  s.childIndex = -1;
}

void WorldImpl::BuildShape(Collider& collider) {
  ColliderState& s = StateOf(collider);
  const ShapeDesc desc = collider.WorldShape();
  s.shape.reset();
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      const Vector3 half = glm::max(desc.halfExtents, Vector3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; thin boxes (gates, walls) need a thinner one.
      const float smallest = std::min({half.x, half.y, half.z});
      if (smallest < 0.2f) box->setMargin(std::max(1e-4f, smallest * 0.2f));
      s.innerRadius = smallest;
      s.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere:
      s.shape = std::make_unique<btSphereShape>(std::max(desc.radius, 1e-4f));
      s.innerRadius = desc.radius;
      break;
    case ShapeDesc::Kind::Capsule: {
      const float r = std::max(desc.radius, 1e-4f);
      if (desc.axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, desc.segment);
      else if (desc.axis == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, desc.segment);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, desc.segment);
      s.innerRadius = desc.radius;
      break;
    }
  }
  s.shapeDirty = false;
}

void WorldImpl::Attach(Collider& collider, Rigidbody* body) {
  ColliderState& s = StateOf(collider);
  const Transform& transform = collider.GetTransform();
  s.scale = transform.LossyScale();
  s.seenVersion = transform.Version();
  BuildShape(collider);
  s.body = body;
  if (body && !collider.m_IsTrigger) {
    s.role = ColliderRole::BodyPart;
    BodyState& bs = StateOf(*body);
    bs.parts.push_back(&collider);
    bs.shapeDirty = true;
    return;
  }
  s.role = body ? ColliderRole::BodyTrigger : ColliderRole::Static;
  const btTransform pose = PoseOf(collider);
  s.object.setCollisionShape(s.shape.get());
  s.object.setWorldTransform(pose);
  s.object.setInterpolationWorldTransform(pose);
  s.previous = pose;
  s.object.setUserPointer(&collider);
  s.object.setUserIndex(KIND_COLLIDER);
  int flags = collider.m_IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object.setUserIndex2(static_cast<int>(StateOf(*body).id));
    s.object.forceActivationState(DISABLE_DEACTIVATION);
    s.local = PoseOf(body->GetTransform()).inverseTimes(pose);
    StateOf(*body).triggers.push_back(&collider);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    s.object.setUserIndex2(0);
    // Asleep: Bullet skips its bounds each step; a move refreshes them (SyncCollider).
    s.object.forceActivationState(ISLAND_SLEEPING);
  }
  s.object.setCollisionFlags(flags);
  AddStandalone(collider);
}

void WorldImpl::AddStandalone(Collider& collider) {
  ColliderState& s = StateOf(collider);
  s.layer = collider.GetSceneObject().Layer();
  s.matrixVersion = Physics::MatrixVersion();
  m_World->addCollisionObject(&s.object, GroupOf(s.layer), MaskOf(s.layer));
}

void WorldImpl::Forget(Collider& collider) { Detach(collider); }

void WorldImpl::Forget(Rigidbody& body) {
  RemoveBody(body);
  StateOf(body).body.reset();
}

// --- The step ---

void WorldImpl::Step(float dt) {
  if (dt != m_LastDt) {
    m_LastDt = dt;
    for (Rigidbody* rb : Registry::Get().bodies) StateOf(*rb).settingsDirty = true;
  }
  Sync();
  ApplyMoves();
  m_World->stepSimulation(dt, 0, dt);
  WriteBack();
  Gather();
  Diff();
  Dispatch();
  Sync();
}

void WorldImpl::ApplyMoves() {
  for (Rigidbody* rb : Registry::Get().bodies) {
    BodyState& s = StateOf(*rb);
    if (!s.inWorld) continue;
    btRigidBody& body = *s.body;
    s.previous = body.getWorldTransform();
    s.previousVelocity = body.getLinearVelocity();
    s.simulatedMove = !body.isKinematicObject();
    if (!rb->m_HasMovePosition && !rb->m_HasMoveRotation) continue;
    btTransform pose = body.getWorldTransform();
    if (rb->m_HasMovePosition) pose.setOrigin(ToBt(rb->m_MovePosition));
    if (rb->m_HasMoveRotation) pose.setRotation(ToBt(rb->m_MoveRotation));
    body.setWorldTransform(pose);
    if (body.isKinematicObject()) {
      s.simulatedMove = true;
    } else {
      body.setInterpolationWorldTransform(pose);
      s.previous = pose;
    }
    body.activate();
  }
}

void WorldImpl::WriteBack() {
  for (Rigidbody* rb : Registry::Get().bodies) {
    BodyState& s = StateOf(*rb);
    const bool moved = rb->m_HasMovePosition || rb->m_HasMoveRotation;
    rb->m_HasMovePosition = rb->m_HasMoveRotation = false;
    if (!s.inWorld || (!s.simulatedMove && !moved)) continue;
    btRigidBody& body = *s.body;
    if (!moved && !body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    Transform& transform = rb->GetTransform();
    transform.SetPositionAndRotation(ToVector(pose.getOrigin()), ToQuaternion(pose.getRotation()));
    s.writtenVersion = transform.Version();
    for (Collider* c : s.parts) StateOf(*c).seenVersion = c->GetTransform().Version();
    for (Collider* c : s.triggers) {
      ColliderState& cs = StateOf(*c);
      cs.previous = cs.object.getWorldTransform();
      cs.object.setWorldTransform(pose * cs.local);
      cs.seenVersion = c->GetTransform().Version();
    }
  }
}

// --- Contacts ---

void WorldImpl::AddPair(Collider* c0, Collider* c1, const btPersistentManifold* manifold, bool triggerPair) {
  std::vector<Pair>& pairs = m_Pairs[m_Current];
  std::vector<RawPoint>& points = m_Points[m_Current];
  uint32_t id0 = StateOf(*c0).id, id1 = StateOf(*c1).id;
  const bool swap = id0 > id1;
  if (swap) std::swap(id0, id1), std::swap(c0, c1);
  Pair pair;
  pair.key = PairKey(id0, id1);
  pair.a = Ref<Collider>(c0);
  pair.b = Ref<Collider>(c1);
  pair.bodyObjectA = BodyObjectOf(*c0);
  pair.bodyObjectB = BodyObjectOf(*c1);
  pair.first = static_cast<uint32_t>(points.size());
  pair.count = 0;
  pair.trigger = triggerPair;
  pair.entered = 0;
  Rigidbody* b0 = StateOf(*c0).body;
  Rigidbody* b1 = StateOf(*c1).body;
  const btVector3 v0 = b0 ? StateOf(*b0).previousVelocity : btVector3(0, 0, 0);
  const btVector3 v1 = b1 ? StateOf(*b1).previousVelocity : btVector3(0, 0, 0);
  pair.relativeVelocity = ToVector(v1 - v0);
  if (manifold && !triggerPair) {
    const float flip = swap ? -1.0f : 1.0f;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      points.push_back({ToVector((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                        ToVector(p.m_normalWorldOnB) * flip, p.getDistance()});
    }
    pair.count = static_cast<uint32_t>(points.size()) - pair.first;
  }
  pairs.push_back(pair);
}

void WorldImpl::Gather() {
  m_Current ^= 1;
  m_Pairs[m_Current].clear();
  m_Points[m_Current].clear();
  const int manifolds = m_Dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = m_Dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = ColliderOf(m->getBody0(), first.m_index0);
    Collider* c1 = ColliderOf(m->getBody1(), first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool trigger = c0->m_IsTrigger || c1->m_IsTrigger;
    if (trigger) {
      // Bullet keeps points a little apart as well; a trigger wants real overlap.
      bool overlap = false;
      for (int k = 0; k < n && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() <= 0.0f;
      if (!overlap) continue;
    }
    AddPair(c0, c1, m, trigger);
  }
  // Fast movers: what their shapes passed through during the step counts as touched, so a
  // bullet cannot skip a thin trigger between two steps. Below its inner radius per step a
  // shape's successive poses overlap, and the discrete test misses at most a grazing touch.
  for (Rigidbody* rb : Registry::Get().bodies) {
    BodyState& s = StateOf(*rb);
    if (!s.inWorld || !s.simulatedMove) continue;
    const btTransform& now = s.body->getWorldTransform();
    const float travelled = (now.getOrigin() - s.previous.getOrigin()).length();
    if (travelled <= 0.0f) continue;
    for (Collider* c : s.parts) {
      ColliderState& cs = StateOf(*c);
      if (travelled > cs.innerRadius) Sweep(*c, s.previous * cs.local, now * cs.local, false);
    }
    for (Collider* c : s.triggers) {
      ColliderState& cs = StateOf(*c);
      if (travelled > cs.innerRadius) Sweep(*c, s.previous * cs.local, now * cs.local, true);
    }
  }
  auto& pairs = m_Pairs[m_Current];
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Compound bodies and sweeps can report a pair more than once; the first report stands.
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              pairs.end());
}

void WorldImpl::Sweep(Collider& collider, const btTransform& from, const btTransform& to, bool solidsToo) {
  ColliderState& s = StateOf(collider);
  auto* convex = static_cast<btConvexShape*>(s.shape.get());
  const int layer = collider.GetSceneObject().Layer();
  const int ownBody = s.body ? static_cast<int>(StateOf(*s.body).id) : 0;
  m_SweepHits.clear();
  m_SweepChildren.clear();
  SweepCollector collector(m_SweepHits, m_SweepChildren, GroupOf(layer), MaskOf(layer), ownBody, &s.object, solidsToo);
  m_World->convexSweepTest(convex, from, to, collector, 0.0f);
  for (size_t i = 0; i < m_SweepHits.size(); ++i) {
    Collider* other = ColliderOf(m_SweepHits[i], m_SweepChildren[i]);
    if (!other || other == &collider) continue;
    AddPair(&collider, other, nullptr, true);
  }
}

void WorldImpl::Emit(Event::Kind kind, const Pair& pair, bool previous, uint8_t sides, size_t index) {
  if (sides) m_Events.push_back({kind, pair.trigger, previous, sides, static_cast<uint32_t>(index)});
}

void WorldImpl::Diff() {
  m_Events.clear();
  const auto& previous = m_Pairs[m_Current ^ 1];
  auto& current = m_Pairs[m_Current];
  size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    const bool takePrevious = j == current.size() || (i < previous.size() && previous[i].key < current[j].key);
    const bool takeCurrent = i == previous.size() || (j < current.size() && current[j].key < previous[i].key);
    if (takePrevious) {
      Emit(Event::Kind::Exit, previous[i], true, previous[i].entered, i);
      ++i;
    } else if (takeCurrent) {
      Emit(Event::Kind::Enter, current[j], false, 3, j);
      ++j;
    } else {
      if (previous[i].trigger == current[j].trigger) {
        // A side whose enter was held back (its collider went off mid-dispatch) enters now.
        current[j].entered = previous[i].entered;
        Emit(Event::Kind::Stay, current[j], false, previous[i].entered, j);
        Emit(Event::Kind::Enter, current[j], false, 3 & ~previous[i].entered, j);
      } else {
        // A collider turned trigger (or back) while touching: the old kind of contact ends.
        Emit(Event::Kind::Exit, previous[i], true, previous[i].entered, i);
        Emit(Event::Kind::Enter, current[j], false, 3, j);
      }
      ++i, ++j;
    }
  }
}

// Switched off, deactivated or destroyed earlier in this dispatch: no more hooks this step.
static bool Receives(const Component& component) {
  return component.IsActiveAndEnabled() && !component.IsDestroyRequested();
}

void WorldImpl::Dispatch() {
  if (m_Events.empty()) return;
  m_Dispatching = true;
  for (const Event& event : m_Events) {
    Pair& pair = m_Pairs[event.previous ? m_Current ^ 1 : m_Current][event.index];
    for (int side = 0; side < 2; ++side) {
      const uint8_t bit = static_cast<uint8_t>(1 << side);
      if (!(event.sides & bit)) continue;
      Collider* a = pair.a.Get();
      Collider* b = pair.b.Get();
      if (!a || !b) break;
      // Switched off earlier in this dispatch: the contact no longer stands for this step.
      if (event.kind != Event::Kind::Exit && (!Receives(*a) || !Receives(*b))) break;
      if (event.kind == Event::Kind::Enter) pair.entered |= bit;
      if (side == 0)
        Deliver(*a, *b, event, pair, true);
      else
        Deliver(*b, *a, event, pair, false);
    }
  }
  m_Dispatching = false;
}

Ref<SceneObject> WorldImpl::BodyObjectOf(Collider& collider) {
  Rigidbody* body = StateOf(collider).body;
  if (!body || &body->GetSceneObject() == &collider.GetSceneObject()) return {};
  return Ref<SceneObject>(&body->GetSceneObject());
}

void WorldImpl::Deliver(Collider& self, Collider& other, const Event& event, const Pair& pair, bool selfIsA) {
  Ref<Collider> otherRef(&other);
  // The body's object as it was when the pair touched: an exit still reaches it after the
  // collider has left the body.
  const Ref<SceneObject> refs[2] = {Ref<SceneObject>(&self.GetSceneObject()),
                                    selfIsA ? pair.bodyObjectA : pair.bodyObjectB};

  std::span<const ContactPoint> contacts;
  Vector3 relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
  if (!event.trigger && event.kind != Event::Kind::Exit) {
    m_Scratch.clear();
    const float flip = selfIsA ? 1.0f : -1.0f;
    const auto& points = m_Points[m_Current];
    for (uint32_t k = 0; k < pair.count; ++k) {
      const RawPoint& p = points[pair.first + k];
      m_Scratch.push_back({p.point, p.normal * flip, p.separation});
    }
    contacts = m_Scratch;
  }

  Ref<Collider> selfRef(&self);
  for (int r = 0; r < 2; ++r) {
    SceneObject* receiver = refs[r].Get();
    if (!receiver) continue;
    // Hooks may add components; those wait for the next contact.
    const size_t count = receiver->Components().size();
    for (size_t k = 0; k < count; ++k) {
      SceneObject* object = refs[r].Get();
      Collider* otherNow = otherRef.Get();
      if (!object || !otherNow || !selfRef) return;
      const auto& components = object->Components();
      if (k >= components.size()) break;
      Component* c = components[k].get();
      if (!Receives(*c)) continue;
      if (event.trigger) {
        switch (event.kind) {
          case Event::Kind::Enter:
            c->OnTriggerEnter(*otherNow);
            break;
          case Event::Kind::Stay:
            c->OnTriggerStay(*otherNow);
            break;
          case Event::Kind::Exit:
            c->OnTriggerExit(*otherNow);
            break;
        }
      } else {
        Collision collision(self, *otherNow, contacts, relativeVelocity);
        switch (event.kind) {
          case Event::Kind::Enter:
            c->OnCollisionEnter(collision);
            break;
          case Event::Kind::Stay:
            c->OnCollisionStay(collision);
            break;
          case Event::Kind::Exit:
            c->OnCollisionExit(collision);
            break;
        }
      }
    }
  }
}

}  // namespace Orvane::Engine::detail
