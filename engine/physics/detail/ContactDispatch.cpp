#include "engine/physics/detail/ContactDispatch.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine::detail {

namespace {

ColliderState& StateOf(Collider& collider) { return WorldImpl::StateOf(collider); }
BodyState& StateOf(Rigidbody& body) { return WorldImpl::StateOf(body); }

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

// What a collider's sweep collects: layers that meet it, nothing of its own body.
SweepCollector CollectorFor(Collider& collider, bool solidsToo, std::vector<const btCollisionObject*>& hits,
                            std::vector<int>& children) {
  ColliderState& s = StateOf(collider);
  const int layer = collider.GetSceneObject().Layer();
  const int ownBody = s.body ? static_cast<int>(StateOf(*s.body).id) : 0;
  return SweepCollector(hits, children, GroupOf(layer), MaskOf(layer), ownBody, &s.object, solidsToo);
}

// Where a part of a body stands when the body stands at bodyPose. A body of one shape stands
// where that shape does.
btTransform PartPose(const BodyState& body, const ColliderState& part, const btTransform& bodyPose) {
  return body.compound ? bodyPose * part.local : bodyPose;
}

// The box a shape spans moving from one pose to the other. One that keeps its orientation
// spans its box at the start, dragged along; so does a sphere whatever it does, as its box does
// not turn with it (bullets turn a hair each step: integration, the game facing them along
// their flight). Anything else that turns is bounded as Bullet bounds its own sweeps.
void SweptBox(const btCollisionShape& shape, const btTransform& from, const btTransform& to, btVector3& min,
              btVector3& max) {
  const btVector3 move = to.getOrigin() - from.getOrigin();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE || from.getBasis() == to.getBasis()) {
    shape.getAabb(from, min, max);
    btVector3 back = move, ahead = move;
    back.setMin(btVector3(0, 0, 0));
    ahead.setMax(btVector3(0, 0, 0));
    min += back;
    max += ahead;
    return;
  }
  btVector3 axis;
  btScalar angle;
  btTransformUtil::calculateDiffAxisAngle(from, to, axis, angle);
  shape.calculateTemporalAabb(from, move, axis * angle, 1.0f, min, max);
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Switched off, deactivated or destroyed earlier in this dispatch: no more hooks this step.
bool Receives(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDestroyRequested(); }

}  // namespace

// --- Gathering ---

void ContactDispatch::AddPair(Collider* c0, Collider* c1, const btPersistentManifold* manifold, bool triggerPair) {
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

void ContactDispatch::Gather() {
  m_Current ^= 1;
  m_Pairs[m_Current].clear();
  m_Points[m_Current].clear();
  btCollisionDispatcher& dispatcher = m_World.Dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = WorldImpl::ColliderOf(m->getBody0(), first.m_index0);
    Collider* c1 = WorldImpl::ColliderOf(m->getBody1(), first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool trigger = c0->IsTrigger() || c1->IsTrigger();
    if (trigger) {
      // Bullet keeps points a little apart as well; a trigger wants real overlap.
      bool overlap = false;
      for (int k = 0; k < n && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() <= 0.0f;
      if (!overlap) continue;
    }
    AddPair(c0, c1, m, trigger);
  }
  SweepFastMovers();
  auto& pairs = m_Pairs[m_Current];
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Compound bodies and sweeps can report a pair more than once; the first report stands.
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              pairs.end());
}

void ContactDispatch::SweepFastMovers() {
  // What fast movers passed through during the step counts as touched, so a
  // bullet cannot skip a thin trigger between two steps. Below its inner radius per step a
  // shape's successive poses overlap, and the discrete test misses at most a grazing touch.
  // Body parts sweep against their bodies' pairs (PairsCover) when there are enough of them
  // for one pass over all pairs to cost less than a broadphase sweep each; last step's count
  // stands in for this one's.
  const int pairCount = m_World.World().getPairCache()->getNumOverlappingPairs();
  const bool passOverPairs = m_FastParts * PAIRS_PER_SWEEP >= static_cast<size_t>(pairCount);
  bool fromPairs = false;
  size_t fastParts = 0;
  ++m_Step;
  for (Rigidbody* rb : m_World.Bodies()) {
    BodyState& s = StateOf(*rb);
    if (!s.inWorld || !s.simulatedMove) continue;
    const btTransform& now = s.body->getWorldTransform();
    const float travelled = (now.getOrigin() - s.previous.getOrigin()).length();
    if (travelled <= 0.0f) continue;
    for (Collider* c : s.parts) {
      ColliderState& cs = StateOf(*c);
      if (travelled <= cs.innerRadius) continue;
      ++fastParts;
      const btTransform from = PartPose(s, cs, s.previous), to = PartPose(s, cs, now);
      if (passOverPairs && PairsCover(*c, from, to))
        cs.pairSweepStep = s.pairSweepStep = m_Step, fromPairs = true;
      else
        Sweep(*c, from, to, false);
    }
    for (Collider* c : s.triggers) {
      ColliderState& cs = StateOf(*c);
      if (travelled > cs.innerRadius) Sweep(*c, s.previous * cs.local, now * cs.local, true);
    }
  }
  m_FastParts = fastParts;
  if (fromPairs) SweepPairs();
}

void ContactDispatch::Sweep(Collider& collider, const btTransform& from, const btTransform& to, bool solidsToo) {
  ColliderState& s = StateOf(collider);
  m_SweepHits.clear();
  m_SweepChildren.clear();
  SweepCollector collector = CollectorFor(collider, solidsToo, m_SweepHits, m_SweepChildren);
  m_World.World().convexSweepTest(static_cast<btConvexShape*>(s.shape.get()), from, to, collector, 0.0f);
  AddSweepHits(collider);
}

bool ContactDispatch::PairsCover(Collider& collider, const btTransform& from, const btTransform& to) const {
  // Bullet pairs a dynamic body with everything near the box spanning its pose before the step
  // and the pose it predicted for the end (plus a contact margin). When the part's whole sweep
  // lies inside that box and the body is filtered as the part's layer is, every trigger the
  // sweep could touch is one of the body's pairs. A body the solver turned, pushed by a force
  // this step or teleported ends elsewhere, and its part is swept through the broadphase.
  ColliderState& s = StateOf(collider);
  const btBroadphaseProxy* proxy = StateOf(*s.body).body->getBroadphaseHandle();
  const int layer = collider.GetSceneObject().Layer();
  if (!proxy || proxy->m_collisionFilterGroup != GroupOf(layer) || proxy->m_collisionFilterMask != MaskOf(layer))
    return false;
  btVector3 min, max;
  SweptBox(*s.shape, from, to, min, max);
  const btVector3& low = proxy->m_aabbMin;
  const btVector3& high = proxy->m_aabbMax;
  return low.x() <= min.x() && low.y() <= min.y() && low.z() <= min.z() && max.x() <= high.x() && max.y() <= high.y() &&
         max.z() <= high.z();
}

void ContactDispatch::SweepPairs() {
  // One pass over the pairs serves every part PairsCover let through, in place of a
  // broadphase sweep of each.
  btBroadphasePairArray& pairs = m_World.World().getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    SweepPair(*pairs[i].m_pProxy0, *pairs[i].m_pProxy1);
    SweepPair(*pairs[i].m_pProxy1, *pairs[i].m_pProxy0);
  }
}

void ContactDispatch::SweepPair(const btBroadphaseProxy& mover, btBroadphaseProxy& other) {
  auto* moverObject = static_cast<const btCollisionObject*>(mover.m_clientObject);
  auto* otherObject = static_cast<btCollisionObject*>(other.m_clientObject);
  // Solids are Bullet's own continuous collision; this sweep looks for triggers only.
  if (moverObject->getUserIndex() != KIND_BODY || otherObject->hasContactResponse()) return;
  BodyState& s = StateOf(*static_cast<Rigidbody*>(moverObject->getUserPointer()));
  if (s.pairSweepStep != m_Step) return;
  const btTransform& now = s.body->getWorldTransform();
  // Bullet's pairs come from padded boxes: a box test is cheaper than the sweep it spares.
  btVector3 otherMin, otherMax;
  otherObject->getCollisionShape()->getAabb(otherObject->getWorldTransform(), otherMin, otherMax);
  for (Collider* c : s.parts) {
    ColliderState& cs = StateOf(*c);
    if (cs.pairSweepStep != m_Step) continue;
    const btTransform from = PartPose(s, cs, s.previous), to = PartPose(s, cs, now);
    btVector3 min, max;
    SweptBox(*cs.shape, from, to, min, max);
    if (!TestAabbAgainstAabb2(min, max, otherMin, otherMax)) continue;
    SweepCollector collector = CollectorFor(*c, false, m_SweepHits, m_SweepChildren);
    if (!collector.needsCollision(&other)) continue;
    m_SweepHits.clear();
    m_SweepChildren.clear();
    btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(cs.shape.get()), from, to, otherObject,
                                        otherObject->getCollisionShape(), otherObject->getWorldTransform(), collector,
                                        0.0f);
    AddSweepHits(*c);
  }
}

void ContactDispatch::AddSweepHits(Collider& collider) {
  for (size_t i = 0; i < m_SweepHits.size(); ++i) {
    Collider* other = WorldImpl::ColliderOf(m_SweepHits[i], m_SweepChildren[i]);
    if (!other || other == &collider) continue;
    AddPair(&collider, other, nullptr, true);
  }
}

// --- Events ---

void ContactDispatch::Emit(Event::Kind kind, const Pair& pair, bool previous, uint8_t sides, size_t index) {
  if (sides) m_Events.push_back({kind, pair.trigger, previous, sides, static_cast<uint32_t>(index)});
}

void ContactDispatch::Diff() {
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

void ContactDispatch::Dispatch() {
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

Ref<SceneObject> ContactDispatch::BodyObjectOf(Collider& collider) {
  Rigidbody* body = StateOf(collider).body;
  if (!body || &body->GetSceneObject() == &collider.GetSceneObject()) return {};
  return Ref<SceneObject>(&body->GetSceneObject());
}

void ContactDispatch::Deliver(Collider& self, Collider& other, const Event& event, const Pair& pair, bool selfIsA) {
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
