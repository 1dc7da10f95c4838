/*
 * Carries changes between the scene's colliders and rigid bodies and their Bullet objects, in both
 * directions. MarkChanged lists a changed member once, and Sync works the lists off: bodies and
 * colliders find their places first, then shapes are rebuilt and settings applied. A collider
 * holds one role at a time, as a static object, a part of its body's shape or a trigger riding
 * with a body, and Attach and Detach move it between them. RebuildBody takes a body out of Bullet
 * and ApplyBodySettings puts it back, so the second has to follow before the world steps. Around
 * the step, ApplyMoves hands requested moves to Bullet and WriteBack copies the resulting poses to
 * the transforms.
 */
#include "engine/physics/detail/WorldSync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine::detail {

namespace {

ColliderState& StateOf(Collider& collider) { return WorldImpl::StateOf(collider); }
BodyState& StateOf(Rigidbody& body) { return WorldImpl::StateOf(body); }

// Bullet's damping is a fraction lost per second, applied as (1 - d)^dt; this gives the
// common engine drag, velocity *= 1 - drag * dt, at the step length in use.
float DampingFor(float drag, float dt) {
  // With drag 1 and dt 0.02, keep is 0.98 and the result 1 - 0.98^50, about 0.636; Bullet's (1 -
  // 0.636)^0.02 then gives 0.98 again.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // A drag * dt above 1 would make the base negative, and pow of that can be NaN. Drag 60 at 0.02
  // gives keep 0 and damping 1, a full stop within the step.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// The origin is the collider's world centre, not its object's position, so an offset centre is
// already part of the pose.
btTransform PoseOf(const Collider& collider) {
  return btTransform(ToBt(collider.WorldRotation()), ToBt(collider.WorldCenter()));
}

btTransform PoseOf(const Transform& transform) {
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// The nearest live rigid body on the object or above it.
Rigidbody* FindBody(SceneObject& object) {
  // A body that is switched off is passed over, so its colliders go to the next live body further
  // up, if there is one.
  for (SceneObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace

// --- The list of changes ---

void WorldSync::MarkChanged(Collider& collider) {
  ColliderState& s = StateOf(collider);
  // changedIndex is both the place in the list and the mark of being listed, which keeps a member
  // from being listed twice. Members of another world are ignored.
  if (s.world != &m_World || s.changedIndex >= 0) return;
  s.changedIndex = static_cast<int32_t>(m_ChangedColliders.size());
  m_ChangedColliders.push_back(&collider);
}

void WorldSync::MarkChanged(Rigidbody& body) {
  BodyState& s = StateOf(body);
  if (s.world != &m_World || s.changedIndex >= 0) return;
  s.changedIndex = static_cast<int32_t>(m_ChangedBodies.size());
  m_ChangedBodies.push_back(&body);
}

// The flag alone does nothing until the body is listed, because Sync visits listed bodies only.
void WorldSync::NeedsSettings(Rigidbody& body) {
  StateOf(body).settingsDirty = true;
  MarkChanged(body);
}

// The entry is set to null rather than erased: the other members remember their own places in the
// list, and erasing would shift them. Sync skips the nulls.
void WorldSync::Forget(Collider& collider) {
  ColliderState& s = StateOf(collider);
  if (s.changedIndex < 0) return;
  m_ChangedColliders[static_cast<size_t>(s.changedIndex)] = nullptr;
  s.changedIndex = -1;
}

void WorldSync::Forget(Rigidbody& body) {
  BodyState& s = StateOf(body);
  if (s.changedIndex < 0) return;
  m_ChangedBodies[static_cast<size_t>(s.changedIndex)] = nullptr;
  s.changedIndex = -1;
}

void WorldSync::Sync() {
  // Bodies first, so colliders find their bodies in the world. Settling one can list another
  // (a body joining lists the colliders below it, a collider joining a body lists the body),
  // so both lists are worked off until neither grows. An entry is off the list once taken, and
  // listed again when it changes again; nothing in here runs hooks, so no member leaves.
  size_t bodies = 0, colliders = 0;
  while (bodies < m_ChangedBodies.size() || colliders < m_ChangedColliders.size()) {
    // Both lists can grow while they are walked, which may move their storage, hence indices
    // instead of iterators.
    for (; bodies < m_ChangedBodies.size(); ++bodies)
      if (Rigidbody* rb = m_ChangedBodies[bodies]) {
        StateOf(*rb).changedIndex = -1;
        SyncBody(*rb);
      }
    for (; colliders < m_ChangedColliders.size(); ++colliders)
      if (Collider* c = m_ChangedColliders[colliders]) {
        StateOf(*c).changedIndex = -1;
        SyncCollider(*c);
      }
  }
  // Shapes and mass last, once every collider has found its place.
  for (size_t i = 0; i < m_ChangedBodies.size(); ++i) {
    // A body listed again during the loop above stands here more than once. The first visit clears
    // its dirty flags, so later ones do nothing.
    Rigidbody* rb = m_ChangedBodies[i];
    if (!rb) continue;
    BodyState& s = StateOf(*rb);
    s.changedIndex = -1;
    if (!s.inWorld) continue;
    // RebuildBody raises settingsDirty, so the settings check has to come second; it is what
    // returns a rebuilt body to Bullet.
    if (s.shapeDirty) RebuildBody(*rb);
    if (s.settingsDirty) ApplyBodySettings(*rb);
  }
  m_ChangedBodies.clear();
  m_ChangedColliders.clear();
}

// --- Bodies ---

void WorldSync::SyncBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  const bool live = rb.IsActiveAndEnabled();
  // Leaving here keeps forces gathered on the component from being used up while the body is off.
  if (!live) {
    if (s.inWorld) RemoveBody(rb);
    return;
  }
  if (!s.inWorld) AddBodyToWorld(rb);
  const Transform& transform = rb.GetTransform();
  // writtenVersion is the transform version that Bullet's pose agrees with. AddBodyToWorld and
  // WriteBack record it too, so a difference means that something else moved the object.
  if (transform.Version() != s.writtenVersion) {
    // Moved from outside the simulation: a teleport for every kind of body.
    btTransform pose = PoseOf(transform);
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang at its new place without falling.
    s.body->activate();
    s.writtenVersion = transform.Version();
    RefreshBounds(*s.body);
  }
  // Bullet takes the filter group and mask when a body is added, so a new layer or matrix needs
  // the settings pass, which adds it again.
  if (rb.GetSceneObject().Layer() != s.layer || s.matrixVersion != Physics::MatrixVersion()) s.settingsDirty = true;
  if (rb.m_Force != Vector3(0.0f)) {
    // Bullet holds the force until the step. The component's copy is zeroed below because Step
    // syncs twice and would otherwise apply it twice.
    s.body->applyCentralForce(ToBt(rb.m_Force));
    s.body->activate();
    rb.m_Force = Vector3(0.0f);
  }
  // This adds to m_Torque, so it has to run before the block that applies and clears it.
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
  // An impulse changes the angular velocity at once, while forces and torques wait in Bullet for
  // the step.
  if (rb.m_TorqueImpulse != Vector3(0.0f)) {
    s.body->applyTorqueImpulse(ToBt(rb.m_TorqueImpulse));
    s.body->activate();
    rb.m_TorqueImpulse = Vector3(0.0f);
  }
}

// Prepares the body and marks it inWorld, but does not add it to Bullet; the dirty flags make the
// end of Sync do that. Until then it has no broadphase handle, which is why other methods test for
// one.
void WorldSync::AddBodyToWorld(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  // The Bullet body outlives RemoveBody and is used again when the component is switched back on.
  // Its inertia of zero is a start value that ApplyBodySettings replaces.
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
  // Forces still waiting from before a switch-off must not act on the body when it returns.
  s.body->clearForces();
  s.writtenVersion = rb.GetTransform().Version();
  s.inWorld = true;
  s.shapeDirty = true;
  s.settingsDirty = true;
  // Colliders at and below the body may belong to it now. Those of a body that leaves lose
  // their place (RemoveBody) and look again by themselves.
  m_Found.clear();
  rb.GetSceneObject().FindAllInChildren<Collider>(m_Found, true);
  for (Collider* c : m_Found) {
    // Without this flag, a collider already attached as static under the same parent would skip
    // the search for a body and stay static.
    StateOf(*c).attachDirty = true;
    MarkChanged(*c);
  }
}

void WorldSync::RemoveBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  if (!s.inWorld) return;
  // Velocities survive a switch-off, as the component's own state.
  rb.m_Velocity = ToVector(s.body->getLinearVelocity());
  rb.m_AngularVelocity = ToVector(s.body->getAngularVelocity());
  btDiscreteDynamicsWorld& world = m_World.World();
  // A body taken out by RebuildBody and not yet given its settings has no handle and must not be
  // removed twice.
  if (s.body->getBroadphaseHandle()) {
    world.removeRigidBody(s.body.get());
    m_World.MembershipChanged();
  }
  // Cleared before the colliders look for a place again: SyncCollider does not attach to a body
  // that is not inWorld, even if its component is still enabled.
  s.inWorld = false;
  // The parts are released by hand because Detach would erase from this list during the walk and
  // rebuild the body once for each part.
  for (Collider* c : s.parts) {
    ColliderState& cs = StateOf(*c);
    cs.role = ColliderRole::None;
    cs.body = nullptr;
    cs.childIndex = -1;
    MarkChanged(*c);
  }
  s.parts.clear();
  // Detaching a trigger takes it off s.triggers: walk a moved-out list, and hand its storage
  // back after, so a body back in play attaches its triggers without growing the list again.
  std::vector<Collider*> triggers;
  triggers.swap(s.triggers);
  for (Collider* c : triggers) {
    Detach(*c);
    MarkChanged(*c);
  }
  triggers.clear();
  s.triggers.swap(triggers);
  s.compound.reset();
  // The body kept for later use must not point at the compound just freed, or at a collider's
  // shape that may be rebuilt.
  s.body->setCollisionShape(&s.empty);
}

void WorldSync::RebuildBody(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  s.shapeDirty = false;
  btDiscreteDynamicsWorld& world = m_World.World();
  // Leaving Bullet also drops the pairs and contacts cached for the old shape.
  if (s.body->getBroadphaseHandle()) {
    world.removeRigidBody(s.body.get());
    m_World.MembershipChanged();
  }
  s.compound.reset();
  btCollisionShape* shape = &s.empty;
  SceneObject& bodyObject = rb.GetSceneObject();
  const btTransform bodyPose = PoseOf(rb.GetTransform());
  float threshold = 0.0f;
  // A lone collider on the body's own object, with no offset, shares the body's pose, so its shape
  // serves directly. Other arrangements need a compound to hold the offsets.
  if (s.parts.size() == 1 && &s.parts[0]->GetSceneObject() == &bodyObject && s.parts[0]->Center() == Vector3(0.0f)) {
    ColliderState& cs = StateOf(*s.parts[0]);
    shape = cs.shape.get();
    cs.childIndex = 0;
    cs.local.setIdentity();
    threshold = cs.innerRadius;
  } else if (!s.parts.empty()) {
    // The argument turns on Bullet's tree over the children: 8 parts are tested one by one, 9 get
    // the tree.
    s.compound = std::make_unique<btCompoundShape>(s.parts.size() > 8);
    for (size_t i = 0; i < s.parts.size(); ++i) {
      ColliderState& cs = StateOf(*s.parts[i]);
      cs.local = bodyPose.inverseTimes(PoseOf(*s.parts[i]));
      // The child index must equal the place in parts, since ColliderOf uses it to turn a Bullet
      // contact back into a collider.
      cs.childIndex = static_cast<int>(i);
      s.compound->addChildShape(cs.local, cs.shape.get());
      threshold = i == 0 ? cs.innerRadius : std::min(threshold, cs.innerRadius);
    }
    shape = s.compound.get();
  }
  s.body->setCollisionShape(shape);
  // Bullet's own sweep keeps fast bodies from passing through thin solids.
  s.body->setCcdMotionThreshold(threshold * 0.5f);
  // The thinnest part decides both values. With inner radii 0.5 and 0.1 the threshold is 0.1, so a
  // move of more than 0.05 in a step sweeps a sphere of radius 0.04. Without parts it is 0, which
  // turns the sweep off.
  s.body->setCcdSweptSphereRadius(threshold * 0.4f);
  // ApplyBodySettings puts the body back with its filter and the new mass properties.
  s.settingsDirty = true;
}

void WorldSync::ApplyBodySettings(Rigidbody& rb) {
  BodyState& s = StateOf(rb);
  s.settingsDirty = false;
  btDiscreteDynamicsWorld& world = m_World.World();
  btRigidBody& body = *s.body;
  // Bullet sorts a body by its flags, and takes its filter, when it is added. The body therefore
  // comes out before these change and goes back in at the end.
  if (body.getBroadphaseHandle()) {
    world.removeRigidBody(&body);
    m_World.MembershipChanged();
  }
  const bool kinematic = rb.m_IsKinematic;
  // Bullet reads mass 0 as immovable, so a dynamic body is held just above it.
  const float mass = kinematic ? 0.0f : std::max(rb.m_Mass, 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty shape has no size to work an inertia out from, so mass 2 gets 0.2 per axis and the
    // body can still turn.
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
  // The world tensor depends on the new mass and the current rotation; SyncBody reads it to turn
  // angular accelerations into torques.
  body.updateInertiaTensor();
  const int c = static_cast<int>(rb.m_Constraints);
  // Bits 2, 4 and 8 hold movement along x, y and z, and bits 16, 32 and 64 hold rotation about
  // them. A value of 66 (2 + 64) stops movement along x and rotation about z.
  body.setLinearFactor(btVector3(c & 2 ? 0.0f : 1.0f, c & 4 ? 0.0f : 1.0f, c & 8 ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(c & 16 ? 0.0f : 1.0f, c & 32 ? 0.0f : 1.0f, c & 64 ? 0.0f : 1.0f));
  const float dt = m_World.StepLength();
  body.setDamping(DampingFor(rb.m_Drag, dt), DampingFor(rb.m_AngularDrag, dt));
  if (rb.m_UseGravity)
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const bool keepAwake = kinematic || !Physics::SleepingEnabled();
  // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, and a body could then
  // never sleep again once sleeping is turned back on. It also means that each settings pass wakes
  // the body.
  body.forceActivationState(keepAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  s.layer = rb.GetSceneObject().Layer();
  s.matrixVersion = Physics::MatrixVersion();
  // A body without solid parts gets group and mask 0, so the layer filter refuses its pairs. It
  // still moves, and its triggers meet things through their own objects.
  const bool hasSolid = body.getCollisionShape() != &s.empty;
  world.addRigidBody(&body, hasSolid ? GroupOf(s.layer) : 0, hasSolid ? MaskOf(s.layer) : 0);
  m_World.MembershipChanged();
  // The flag above only stops the world from handing out its gravity. A body that had gravity
  // before keeps it until zero is set here.
  body.setGravity(rb.m_UseGravity ? world.getGravity() : btVector3(0, 0, 0));
}

// --- Colliders ---

void WorldSync::SyncCollider(Collider& collider) {
  // Settles the collider's body first, then scale and pose, then the filter. Attach covers all of
  // these, so the branches that call it return.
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
    // Attaching again takes the object out of Bullet and loses its contacts, so it is done only
    // when the role, body or shape really differs.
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
      // Detach clears s.body, so it is remembered here for Attach.
      Rigidbody* body = s.body;
      Detach(collider);
      Attach(collider, body);
      return;
    }
    if (s.role == ColliderRole::BodyPart) {
      // Moved relative to its body (a child collider shifted by game code).
      BodyState& bs = StateOf(*s.body);
      const btTransform local = PoseOf(s.body->GetTransform()).inverseTimes(PoseOf(collider));
      // When the whole body moves, the collider's version changes but its pose relative to the
      // body does not, and nothing is done. Two rows are enough for the rotation, as the third
      // follows from them.
      if (!(local.getOrigin() - s.local.getOrigin()).fuzzyZero() ||
          !(local.getBasis().getRow(0) - s.local.getBasis().getRow(0)).fuzzyZero() ||
          !(local.getBasis().getRow(1) - s.local.getBasis().getRow(1)).fuzzyZero()) {
        if (bs.compound) {
          s.local = local;
          bs.compound->updateChildTransform(s.childIndex, local);
          RefreshBounds(*bs.body);
        } else {
          // The body uses this collider's shape directly and has nowhere to keep an offset, so the
          // shape is chosen anew at the end of Sync.
          bs.shapeDirty = true;
          MarkChanged(*s.body);
        }
      }
    } else {
      const btTransform pose = PoseOf(collider);
      s.object.setWorldTransform(pose);
      s.object.setInterpolationWorldTransform(pose);
      // With both poses equal, the jump does not count as a path travelled.
      s.previous = pose;
      if (s.role == ColliderRole::BodyTrigger) s.local = PoseOf(s.body->GetTransform()).inverseTimes(pose);
      RefreshBounds(s.object);
    }
  }
  // Parts have no Bullet object and so no filter of their own; their body's settings pass carries
  // it.
  if (s.role != ColliderRole::BodyPart && (object.Layer() != s.layer || s.matrixVersion != Physics::MatrixVersion())) {
    m_World.World().removeCollisionObject(&s.object);
    m_World.MembershipChanged();
    AddStandalone(collider);
  }
}

// Undoes Attach and leaves the collider without role or body; a collider that has no role is left
// as it is.
void WorldSync::Detach(Collider& collider) {
  ColliderState& s = StateOf(collider);
  switch (s.role) {
    case ColliderRole::None:
      return;
    case ColliderRole::Static:
      m_World.World().removeCollisionObject(&s.object);
      m_World.MembershipChanged();
      break;
    case ColliderRole::BodyTrigger: {
      m_World.World().removeCollisionObject(&s.object);
      m_World.MembershipChanged();
      auto& list = StateOf(*s.body).triggers;
      list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
      break;
    }
    case ColliderRole::BodyPart: {
      BodyState& bs = StateOf(*s.body);
      bs.parts.erase(std::remove(bs.parts.begin(), bs.parts.end(), &collider), bs.parts.end());
      // The body's shape may point at this collider's shape: rebuild before anything can use
      // it. The body is out of Bullet until its settings are applied at the next sync.
      RebuildBody(*s.body);
      MarkChanged(*s.body);
      break;
    }
  }
  s.role = ColliderRole::None;
  s.body = nullptr;
  s.childIndex = -1;
}

void WorldSync::BuildShape(Collider& collider) {
  ColliderState& s = StateOf(collider);
  const ShapeDesc desc = collider.WorldShape();
  // This frees the old shape, so no Bullet object may still use it: SyncCollider calls Detach
  // before each Attach.
  s.shape.reset();
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      const Vector3 half = glm::max(desc.halfExtents, Vector3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; thin boxes (gates, walls) need a thinner one.
      const float smallest = std::min({half.x, half.y, half.z});
      // A half extent of 0.05 gets a margin of 0.01.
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
      // Bullet's capsule height is the distance between the centres of the caps: radius 0.5 with
      // segment 1 is 2 long in all.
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

void WorldSync::Attach(Collider& collider, Rigidbody* body) {
  ColliderState& s = StateOf(collider);
  const Transform& transform = collider.GetTransform();
  // Scale and version are recorded as the shape is built, so the next sync does not take them for
  // a change.
  s.scale = transform.LossyScale();
  s.seenVersion = transform.Version();
  BuildShape(collider);
  s.body = body;
  if (body && !collider.m_IsTrigger) {
    s.role = ColliderRole::BodyPart;
    BodyState& bs = StateOf(*body);
    bs.parts.push_back(&collider);
    // A part adds nothing to Bullet itself; the body's shape takes it in when Sync reaches the
    // rebuilds.
    bs.shapeDirty = true;
    MarkChanged(*body);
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
    // Sharing the body's id makes the layer filter refuse pairs between the trigger and its own
    // body. Ids start at 1, which leaves 0 for static colliders.
    s.object.setUserIndex2(static_cast<int>(StateOf(*body).id));
    // Bullet refreshes the bounds of active objects only, and WriteBack moves this one without
    // refreshing them, so it must not fall asleep.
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

// The object must be out of Bullet when this is called. The layer and matrix version stored here
// are what SyncCollider compares to notice an outdated filter.
void WorldSync::AddStandalone(Collider& collider) {
  ColliderState& s = StateOf(collider);
  s.layer = collider.GetSceneObject().Layer();
  s.matrixVersion = Physics::MatrixVersion();
  m_World.World().addCollisionObject(&s.object, GroupOf(s.layer), MaskOf(s.layer));
  m_World.MembershipChanged();
}

void WorldSync::RefreshBounds(btCollisionObject& object) {
  // Static objects sleep and kinematic ones are only refreshed by the step; queries before it
  // must see the new place.
  if (object.getBroadphaseHandle()) m_World.World().updateSingleAabb(&object);
}

// --- The step ---

void WorldSync::ApplyMoves() {
  for (Rigidbody* rb : m_World.Bodies()) {
    BodyState& s = StateOf(*rb);
    if (!s.inWorld) continue;
    btRigidBody& body = *s.body;
    s.previous = body.getWorldTransform();
    s.previousVelocity = body.getLinearVelocity();
    s.simulatedMove = !body.isKinematicObject();
    // The start pose and velocity above are recorded for each body in the world, whether or not a
    // move was requested.
    if (!rb->m_HasMovePosition && !rb->m_HasMoveRotation) continue;
    btTransform pose = body.getWorldTransform();
    if (rb->m_HasMovePosition) pose.setOrigin(ToBt(rb->m_MovePosition));
    if (rb->m_HasMoveRotation) pose.setRotation(ToBt(rb->m_MoveRotation));
    body.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, and Bullet derives from the difference
    // the velocity with which it pushes others. For a dynamic body the move is a teleport, so both
    // poses are set and no path remains.
    if (body.isKinematicObject()) {
      s.simulatedMove = true;
    } else {
      body.setInterpolationWorldTransform(pose);
      s.previous = pose;
    }
    body.activate();
  }
}

void WorldSync::WriteBack() {
  for (Rigidbody* rb : m_World.Bodies()) {
    BodyState& s = StateOf(*rb);
    const bool moved = rb->m_HasMovePosition || rb->m_HasMoveRotation;
    // Cleared even for bodies outside the world, so a move requested there is dropped instead of
    // happening later.
    rb->m_HasMovePosition = rb->m_HasMoveRotation = false;
    if (!s.inWorld || (!s.simulatedMove && !moved)) continue;
    btRigidBody& body = *s.body;
    // A sleeping body has not moved; skipping it leaves its transform version unchanged.
    if (!moved && !body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    Transform& transform = rb->GetTransform();
    // Setting the transform calls the watchers, and OnMoved uses this mark to ignore the body and
    // its own colliders. Otherwise each simulated move would be listed as a change.
    m_WritingBack = rb;
    transform.SetPositionAndRotation(ToVector(pose.getOrigin()), ToQuaternion(pose.getRotation()));
    m_WritingBack = nullptr;
    // Marks the pose as Bullet's own, so that the next sync does not treat it as a teleport.
    s.writtenVersion = transform.Version();
    for (Collider* c : s.parts) StateOf(*c).seenVersion = c->GetTransform().Version();
    for (Collider* c : s.triggers) {
      ColliderState& cs = StateOf(*c);
      cs.previous = cs.object.getWorldTransform();
      // Bullet does not carry triggers along with a body, so they are placed from its new pose
      // here, with the old pose kept in previous.
      cs.object.setWorldTransform(pose * cs.local);
      cs.seenVersion = c->GetTransform().Version();
    }
  }
}

}  // namespace Orvane::Engine::detail
