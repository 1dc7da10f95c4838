/*
 * Answers ray, sweep and overlap questions with Bullet and keeps the physics settings of the
 * current runtime. A cast first reduces its direction and distance to a unit vector and a finite
 * length, then fetches the synced world, runs a Bullet test through a filtering callback and maps
 * the Bullet object and child index of each hit back to a collider. Overlaps skip the first step
 * and use a temporary probe object. The settings sit in one per-runtime record that the setters
 * and the JSON loader change; a version number in it tells readers that the layer matrix was
 * touched.
 */
#include "engine/physics/Physics.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine {

using detail::ToBt;
using detail::ToVector;
using detail::WorldImpl;

namespace {

const Vector3 DEFAULT_GRAVITY(0.0f, -9.81f, 0.0f);
// Bullet works in finite numbers; an endless ray stops here.
constexpr float FAR_AWAY = 1.0e5f;

// One runtime's settings: its worlds read them, so two games may configure theirs apart.
struct Settings {
  // Bit b of masks[a] says that layers a and b meet. SetLayerCollision writes both halves of a
  // pair, so reading one row is enough.
  std::array<uint32_t, Layers::COUNT> masks;
  Vector3 gravity = DEFAULT_GRAVITY;
  bool sleeping = true;
  // Counted up with matrix changes, so a reader can compare it with the number it saw last instead
  // of comparing 32 masks.
  uint32_t matrixVersion = 1;
  Settings() { masks.fill(Physics::ALL_LAYERS); }
};

Settings& State() { return Runtime::CurrentState<Settings>(); }

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::COUNT; }

// The world to query, synced first unless contacts are being delivered.
WorldImpl* QueryWorld() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return nullptr;
  // Syncing here lets a query find what moved since the last step. Callers treat the null returned
  // above as "nothing found".
  if (!world->IsDispatching()) world->Sync();
  return &world->Impl();
}

// Replaces Bullet's two-sided group and mask test: only the object's layer bit counts, whatever
// layers it collides with. An object in group 1 << 3 = 8 passes a mask of 12 (8 + 4) and fails a
// mask of 4. Triggers are told apart by having no contact response.
bool Accepts(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
  if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

// For a compound shape Bullet reports the child's index in m_triangleIndex. An object with a
// single shape may come without shape info, which gives -1; ColliderOf takes either value.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A Bullet result callback that only looks at objects on the mask's layers (and at triggers when
// the query takes them); the query kinds below differ only in what they keep of a hit.
template <class Base>
class Filtered : public Base {
 public:
  // The filter takes its two arguments first and forwards the rest to the Bullet base: the end
  // points for the closest-hit kinds, nothing for the others.
  template <class... Args>
  Filtered(uint32_t mask, QueryTriggers triggers, Args&&... args)
      : Base(std::forward<Args>(args)...), m_Mask(mask), m_Triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, m_Mask, m_Triggers); }

 private:
  uint32_t m_Mask;
  QueryTriggers m_Triggers;
};

// Keeps the nearest ray hit along with the child that was struck, which Bullet's own callback
// doesn't record. The base lowers m_closestHitFraction with each hit and Bullet reports only hits
// within that limit, so the last child stored belongs to the hit that is kept.
class ClosestRay : public Filtered<btCollisionWorld::ClosestRayResultCallback> {
 public:
  ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
      : Filtered(mask, triggers, from, to) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_Child = ChildIndex(result.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  int m_Child = -1;
};

// Gathers ray hits in the order Bullet finds them, which is not by distance; RaycastAll sorts them
// afterwards.
class AllRays : public Filtered<btCollisionWorld::RayResultCallback> {
 public:
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  AllRays(uint32_t mask, QueryTriggers triggers) : Filtered(mask, triggers) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_collisionObject = result.m_collisionObject;
    // A normal in the object's local axes needs the rotation only; applying the whole transform
    // would add the object's position to it.
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_Hits.push_back({result.m_collisionObject, ChildIndex(result.m_localShapeInfo), result.m_hitFraction, normal});
    // The returned value becomes the limit for further hits. m_closestHitFraction is never lowered
    // here, so it stays at 1, the full ray.
    return m_closestHitFraction;  // keep going: every hit counts
  }
  std::vector<Hit> m_Hits;
};

// The sweep counterpart of ClosestRay: the stored child matches the nearest hit for the same
// reason.
class ClosestSweep : public Filtered<btCollisionWorld::ClosestConvexResultCallback> {
 public:
  ClosestSweep(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
      : Filtered(mask, triggers, from, to) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    m_Child = ChildIndex(result.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  int m_Child = -1;
};

// Gathers sweep hits without shortening the sweep. One collider may appear several times, which
// SweepAll sorts out.
class AllSweeps : public Filtered<btCollisionWorld::ConvexResultCallback> {
 public:
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 point;
    btVector3 normal;
  };
  AllSweeps(uint32_t mask, QueryTriggers triggers) : Filtered(mask, triggers) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is in world space for a convex sweep, so unlike the normal
    // it is stored without conversion.
    m_Hits.push_back({result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo), result.m_hitFraction,
                      result.m_hitPointLocal, normal});
    return m_closestHitFraction;  // keep going: every hit counts
  }
  std::vector<Hit> m_Hits;
};

// Turns the contact points between a probe and the world into a list of distinct colliders. It
// writes straight into the caller's vector, which must outlive the test.
class OverlapCollector : public Filtered<btCollisionWorld::ContactResultCallback> {
 public:
  OverlapCollector(const btCollisionObject* self, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& found)
      : Filtered(mask, triggers), m_Found(found), m_Self(self) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet also reports points where the shapes are merely close. A distance of 0 is touching
    // and a negative one overlapping; both count.
    if (point.getDistance() > 0.0f) return 0;
    // Bullet may put the probe on either side of the pair, so both the object and the child index
    // must be taken from the opposite side.
    const bool selfFirst = wrap0->getCollisionObject() == m_Self;
    Collider* collider = WorldImpl::ColliderOf(selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                                               selfFirst ? index1 : index0);
    // Two shapes can share several contact points, and each calls this method; the search keeps
    // the collider listed once.
    if (collider && std::find(m_Found.begin(), m_Found.end(), collider) == m_Found.end()) m_Found.push_back(collider);
    return 0;
  }
  std::vector<Collider*>& m_Found;

 private:
  const btCollisionObject* m_Self;
};

// Prepares a cast, or returns false and leaves the outputs unset when there is nothing to cast. A
// direction of (0, 0, 2) with infinite distance gives the unit (0, 0, 1) and a length of 100000.
bool Direction(const Vector3& direction, float maxDistance, btVector3& unit, float& length) {
  const float d = glm::length(direction);
  // Written as negated comparisons so that NaN is refused together with zero and negative values.
  if (!(d > 0.0f) || !(maxDistance > 0.0f)) return false;
  unit = ToBt(direction / d);
  length = std::min(maxDistance, FAR_AWAY);
  return true;
}

// Shared by SphereCast and BoxCast. On false `hit` is left as it was, so callers must check the
// result before reading it.
bool Sweep(const btConvexShape& shape, const btTransform& from, const btVector3& unit, float length, RaycastHit& hit,
           uint32_t mask, QueryTriggers triggers) {
  WorldImpl* world = QueryWorld();
  if (!world) return false;
  btTransform to = from;
  // Only the origin moves; the start's rotation is kept, so the shape slides without turning.
  to.setOrigin(from.getOrigin() + unit * length);
  ClosestSweep callback(from.getOrigin(), to.getOrigin(), mask, triggers);
  world->World().convexSweepTest(&shape, from, to, callback, 0.0f);
  if (!callback.hasHit()) return false;
  Collider* collider = WorldImpl::ColliderOf(callback.m_hitCollisionObject, callback.m_Child);
  // A Bullet object that maps to no collider counts as a miss, since a hit has to name one.
  if (!collider) return false;
  hit.m_Collider = collider;
  hit.m_Point = ToVector(callback.m_hitPointWorld);
  hit.m_Normal = glm::normalize(ToVector(callback.m_hitNormalWorld));
  // Bullet measures along the path from 0 to 1: a fraction of 0.25 on a length of 10 is a distance
  // of 2.5.
  hit.m_Distance = callback.m_closestHitFraction * length;
  return true;
}

// Shared by SphereCastAll and BoxCastAll: collects the raw hits, reduces them to the nearest per
// collider and sorts by distance.
std::vector<RaycastHit> SweepAll(const btConvexShape& shape, const btTransform& from, const btVector3& unit,
                                 float length, uint32_t mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  WorldImpl* world = QueryWorld();
  if (!world) return hits;
  btTransform to = from;
  to.setOrigin(from.getOrigin() + unit * length);
  AllSweeps callback(mask, triggers);
  world->World().convexSweepTest(&shape, from, to, callback, 0.0f);
  for (const AllSweeps::Hit& h : callback.m_Hits) {
    Collider* collider = WorldImpl::ColliderOf(h.object, h.child);
    if (!collider) continue;
    // One entry per collider: the sweep may meet a collider's parts more than once.
    auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& r) { return r.m_Collider == collider; });
    const float distance = h.fraction * length;
    // A collider met at 5 and again at 2 has its entry replaced; met at 2 and then at 5, it keeps
    // the first. Equal distances keep the earlier entry too.
    if (same != hits.end() && same->m_Distance <= distance) continue;
    const RaycastHit hit{collider, ToVector(h.point), glm::normalize(ToVector(h.normal)), distance};
    if (same != hits.end())
      *same = hit;
    else
      hits.push_back(hit);
  }
  // The replacements above can change distances at random places in the list, so sorting has to
  // wait until the hits are merged.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
  return hits;
}

// What btCollisionWorld::rayTest does, over the given objects instead of the broadphase's: each
// object the filter takes whose box the ray crosses is tested exactly. The closest hit is the
// same as the broadphase query's (the box only spares tests that could not hit).
void RayTestEach(const std::vector<btCollisionObject*>& objects, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& callback) {
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  // Boxes as the broadphase keeps them, a little larger: Bullet keeps its own a margin apart.
  const btVector3 slack(0.1f, 0.1f, 0.1f);
  for (btCollisionObject* object : objects) {
    // A hit at the very start cannot be beaten, so the remaining objects are skipped.
    if (callback.m_closestHitFraction == 0.0f) return;
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // An object without a proxy is not in the broadphase, and has neither a filter group nor a box
    // to test.
    if (!proxy || !callback.needsCollision(proxy)) continue;
    // btRayAabb reads this as the farthest fraction of interest and overwrites it with the entry
    // into the box. It must be a copy: writing the entry into the callback would cut the ray off
    // at the box and lose the shape behind its face.
    btScalar fraction = callback.m_closestHitFraction;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, fraction, normal)) continue;
    // A hit lowers the callback's fraction, so boxes farther away than the best hit so far drop
    // out in later rounds.
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                    callback);
  }
}

// Shared by the overlap queries. The list is cleared before the world is looked up, so a reused
// vector holds no old results even when there is no world.
void Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask, QueryTriggers triggers,
             std::vector<Collider*>& found) {
  found.clear();
  WorldImpl* world = QueryWorld();
  if (!world) return;
  // The probe is never added to the world; it lives for this one test and only borrows the shape.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector callback(&probe, mask, triggers, found);
  world->World().contactTest(&probe, callback);
}

}  // namespace

// --- Queries ---

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  btVector3 unit;
  float length;
  // Checked before the world is fetched, so a ray that cannot hit anything does not cost a sync.
  if (!Direction(direction, maxDistance, unit, length)) return false;
  WorldImpl* world = QueryWorld();
  if (!world) return false;
  const btVector3 from = ToBt(origin), to = from + unit * length;
  ClosestRay callback(from, to, layerMask, triggers);
  // Asked for after the sync in QueryWorld. A list is walked object by object, while null hands
  // the ray to Bullet's broadphase; the filter applies on both routes.
  if (const std::vector<btCollisionObject*>* candidates = world->Candidates(layerMask))
    RayTestEach(*candidates, from, to, callback);
  else
    world->World().rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  Collider* collider = WorldImpl::ColliderOf(callback.m_collisionObject, callback.m_Child);
  if (!collider) return false;
  hit.m_Collider = collider;
  hit.m_Point = ToVector(callback.m_hitPointWorld);
  hit.m_Normal = glm::normalize(ToVector(callback.m_hitNormalWorld));
  hit.m_Distance = callback.m_closestHitFraction * length;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  // Runs the full query and drops the details, so both overloads agree on what counts as a hit.
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  btVector3 unit;
  float length;
  if (!Direction(direction, maxDistance, unit, length)) return hits;
  WorldImpl* world = QueryWorld();
  if (!world) return hits;
  const btVector3 from = ToBt(origin), to = from + unit * length;
  AllRays callback(layerMask, triggers);
  world->World().rayTest(from, to, callback);
  for (const AllRays::Hit& h : callback.m_Hits) {
    Collider* collider = WorldImpl::ColliderOf(h.object, h.child);
    if (!collider) continue;
    // The ray callback stores no point, so it is rebuilt from the fraction: on a ray from x = 0 to
    // x = 10, a fraction of 0.3 gives x = 3 and a distance of 3.
    const btVector3 point = from.lerp(to, h.fraction);
    hits.push_back({collider, ToVector(point), glm::normalize(ToVector(h.normal)), h.fraction * length});
  }
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
  return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  btVector3 unit;
  float length;
  if (!Direction(direction, maxDistance, unit, length)) return false;
  // A zero or negative radius becomes 0.0001, so the sweep then behaves almost like a ray.
  btSphereShape shape(std::max(radius, 1e-4f));
  return Sweep(shape, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, length, hit, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  btVector3 unit;
  float length;
  if (!Direction(direction, maxDistance, unit, length)) return false;
  // Signs are dropped and each side is raised to at least 0.0001: (-1, 0, 2) becomes (1, 0.0001,
  // 2).
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  return Sweep(shape, btTransform(ToBt(orientation), ToBt(center)), unit, length, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  btVector3 unit;
  float length;
  if (!Direction(direction, maxDistance, unit, length)) return {};
  btSphereShape shape(std::max(radius, 1e-4f));
  return SweepAll(shape, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, length, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
  btVector3 unit;
  float length;
  if (!Direction(direction, maxDistance, unit, length)) return {};
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  return SweepAll(shape, btTransform(ToBt(orientation), ToBt(center)), unit, length, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> found;
  OverlapSphere(center, radius, found, layerMask, triggers);
  return found;
}

size_t Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                              QueryTriggers triggers) {
  btSphereShape shape(std::max(radius, 1e-4f));
  // The probe's shape lives on this stack frame, which is enough because Overlap is done with it
  // on return.
  Overlap(shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, results);
  return results.size();
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask, QueryTriggers triggers) {
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  std::vector<Collider*> found;
  Overlap(shape, btTransform(ToBt(orientation), ToBt(center)), layerMask, triggers, found);
  return found;
}

// --- Settings ---

void Physics::SetLayerCollision(int a, int b, bool collide) {
  // Must come before the writes below: an index outside 0..31 would reach past the array, and
  // shifting by 32 or more is undefined.
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Warning("Physics::SetLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                 std::to_string(b));
    return;
  }
  Settings& s = State();
  if (collide) {
    // Both rows are written to keep the matrix symmetric. Parting layers 2 and 5 clears bit 5 of
    // masks[2] and bit 2 of masks[5]; with a == b both lines touch the same bit.
    s.masks[a] |= 1u << b;
    s.masks[b] |= 1u << a;
  } else {
    s.masks[a] &= ~(1u << b);
    s.masks[b] &= ~(1u << a);
  }
  // Counted even when the pair already had this state, which at worst makes a reader refresh once
  // for nothing.
  ++s.matrixVersion;
}

bool Physics::GetLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (State().masks[a] >> b) & 1u;
}

// An invalid layer meets nothing, in line with GetLayerCollision returning false for it.
uint32_t Physics::LayerCollisionMask(int layer) { return ValidLayer(layer) ? State().masks[layer] : 0u; }

uint32_t Physics::MatrixVersion() { return State().matrixVersion; }

// Layer names are not part of this record and stay as they are.
void Physics::ResetSettings() {
  Settings& s = State();
  s.masks.fill(ALL_LAYERS);
  ++s.matrixVersion;
  SetGravity(DEFAULT_GRAVITY);
  SetSleepingEnabled(true);
}

Vector3 Physics::Gravity() { return State().gravity; }

void Physics::SetGravity(const Vector3& gravity) { State().gravity = gravity; }

bool Physics::SleepingEnabled() { return State().sleeping; }

void Physics::SetSleepingEnabled(bool enabled) { State().sleeping = enabled; }

namespace {

constexpr double MAX_GRAVITY = 1000.0;

// A layer named in the settings: its name, or its index as a number.
int ReadLayer(JsonNode node) {
  int64_t index;
  // Numbers are tried first and never fall back to a name lookup. A negative result tells the
  // caller that there is no such layer.
  if (node.GetInt(index)) return index >= 0 && index < Layers::COUNT ? static_cast<int>(index) : -1;
  std::string name;
  return node.GetString(name) ? Layers::NameToLayer(name) : -1;
}

}  // namespace

// Each key is read by itself, so an error in one doesn't keep the others from being applied. The
// layer names must come first because "ignore" may use names given in the same file.
bool Physics::LoadSettingsText(std::string_view text, std::string_view fileName) {
  const std::string where(fileName);
  std::string error;
  auto doc = JsonDocument::Parse(text, &error);
  // The one failure that ends the load early, before any setting has been touched.
  if (!doc || !doc->Root().IsObject()) {
    Log::Error(where + ": not a JSON object" + (error.empty() ? "" : ": " + error) + "; physics settings unchanged");
    return false;
  }
  JsonNode root = doc->Root();
  bool ok = true;
  auto problem = [&](const std::string& key, const std::string& message) {
    Log::Error(where + ": \"" + key + "\": " + message);
    ok = false;
  };

  if (JsonNode layers = root.Get("layers"); layers.Exists()) {
    if (!layers.IsObject()) {
      problem("layers", std::string("expected an object of index: name, got ") + layers.TypeName());
    } else {
      layers.ForEachMember([&](std::string_view key, JsonNode value) {
        const std::string k(key);
        std::string name;
        char* end = nullptr;
        // The end pointer shows whether the whole key was a number: "8" is taken, while "8x" stops
        // at the x and is refused. A number too big for long is clamped by strtol and then fails
        // the range check.
        const long index = std::strtol(k.c_str(), &end, 10);
        if (k.empty() || *end != '\0' || index < 0 || index >= Layers::COUNT)
          problem("layers." + k, "the key must be a layer index 0..31");
        else if (!value.GetString(name) || name.empty())
          problem("layers." + k, "the name must be a non-empty string");
        else
          Layers::SetName(static_cast<int>(index), name);
      });
    }
  }

  if (JsonNode gravity = root.Get("gravity"); gravity.Exists()) {
    double v[3];
    // Bounded before it becomes a float: a step of the world with a larger gravity means nothing.
    auto component = [&](size_t i) { return gravity[i].GetDouble(v[i]) && std::fabs(v[i]) <= MAX_GRAVITY; };
    // The tests run from left to right and stop at the first failure, so v is read only once all
    // three components are filled. With [0, -1500, 0] the second one fails and gravity keeps its
    // value.
    if (gravity.IsArray() && gravity.Size() == 3 && component(0) && component(1) && component(2))
      SetGravity(Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])));
    else
      problem("gravity", "expected an array of three numbers within +-" + std::to_string(int(MAX_GRAVITY)));
  }

  if (JsonNode sleeping = root.Get("sleeping"); sleeping.Exists()) {
    bool value;
    if (sleeping.GetBool(value))
      SetSleepingEnabled(value);
    else
      problem("sleeping", std::string("expected true or false, got ") + sleeping.TypeName());
  }

  if (JsonNode ignore = root.Get("ignore"); ignore.Exists()) {
    // Without the key the matrix is left alone, whereas an empty array makes all pairs meet.
    if (!ignore.IsArray()) {
      problem("ignore", std::string("expected an array of layer pairs, got ") + ignore.TypeName());
    } else {
      // The matrix is read whole: pairs not listed meet.
      std::array<uint32_t, Layers::COUNT> kept = State().masks;
      // Opened before the loop, as the loop only ever closes pairs.
      State().masks.fill(ALL_LAYERS);
      for (size_t i = 0; i < ignore.Size(); ++i) {
        JsonNode pair = ignore[i];
        const std::string key = "ignore[" + std::to_string(i) + "]";
        if (!pair.IsArray() || pair.Size() != 2) {
          problem(key, "expected a pair [layer, layer]");
          // A bad entry is logged and passed over; the pairs after it still count.
          continue;
        }
        const int a = ReadLayer(pair[0]), b = ReadLayer(pair[1]);
        if (a < 0 || b < 0) {
          problem(key, "names a layer that does not exist: " + pair.Dump());
          continue;
        }
        SetLayerCollision(a, b, false);
      }
      // The fill above bypasses SetLayerCollision and its version count. If one pair was ignored
      // before and the new list is empty, this line alone announces the change.
      if (State().masks != kept) ++State().matrixVersion;
    }
  }
  return ok;
}

std::filesystem::path Physics::DefaultSettingsFile() { return Resources::Root() / "settings" / "Physics.json"; }

bool Physics::LoadSettings(const std::filesystem::path& file) {
  std::string text, error;
  if (!Resources::ReadText(file, text, error)) {
    Log::Warning("Physics settings: cannot read " + file.string() + ": " + error + "; using the defaults");
    // Nothing is reset here: the settings keep the values they had, which in a fresh runtime are
    // the defaults.
    return false;
  }
  // The path is passed along only to prefix the messages logged about the content.
  return LoadSettingsText(text, file.string());
}

}  // namespace Orvane::Engine
