#pragma once

// Internal to engine/physics: the only header that includes Bullet. Nothing outside this module
// may include it (Bullet's include path is private to the module's library).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Orvane::Engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToVector(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToQuaternion(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// What a btCollisionObject's user pointer stands for (its user index).
enum ObjectKind : int { KIND_COLLIDER = 1, KIND_BODY = 2 };

// Where a collider stands in the world.
enum class ColliderRole : uint8_t {
  None,         // outside the world
  Static,       // its own static object, following its transform
  BodyPart,     // a piece of its rigid body's shape
  BodyTrigger,  // its own object, carried along by its rigid body
};

struct ColliderState {
  uint32_t id = 0;
  uint32_t registryIndex = 0;
  ColliderRole role = ColliderRole::None;
  Rigidbody* body = nullptr;
  // Index in the body's compound shape (or 0 when the body uses this shape directly).
  int childIndex = -1;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  // Pose relative to the body (BodyPart, BodyTrigger).
  btTransform local = btTransform::getIdentity();
  // The standalone object's pose before the last step, for sweeps.
  btTransform previous = btTransform::getIdentity();
  Vector3 scale{1.0f};
  // Half the shape's smallest thickness: moves longer than this in one step are swept.
  float innerRadius = 0.0f;
  uint32_t seenVersion = 0;
  uint32_t matrixVersion = 0;
  SceneObject* parent = nullptr;
  int layer = -1;
  bool shapeDirty = true;
  bool attachDirty = true;
};

struct BodyState {
  // Made when the body is (at load): room for its colliders, so attaching them in play
  // allocates nothing.
  BodyState() { parts.reserve(8), triggers.reserve(8); }
  uint32_t id = 0;
  uint32_t registryIndex = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<Collider*> parts;
  std::vector<Collider*> triggers;
  btTransform previous = btTransform::getIdentity();
  btVector3 previousVelocity{0, 0, 0};
  uint32_t writtenVersion = 0;
  uint32_t matrixVersion = 0;
  uint32_t sleepVersion = 0;
  int layer = -1;
  bool inWorld = false;
  bool shapeDirty = true;
  bool settingsDirty = true;
  bool simulatedMove = false;
};

// Every collider and body that exists, in or out of a world.
struct Registry {
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  uint32_t nextId = 1;
  // Bumped when sleeping is switched.
  uint32_t sleepVersion = 1;
  static Registry& Get();
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
};

// The Bullet world behind PhysicsWorld, and the glue between it and the components.
class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();

  void Step(float dt);
  void Sync();
  bool Dispatching() const { return m_Dispatching; }
  btDiscreteDynamicsWorld& World() { return *m_World; }
  size_t TouchingPairs() const { return m_Pairs[m_Current].size(); }
  size_t BodyCount() const;
  size_t ColliderCount() const;

  // Called by components going away: their Bullet objects leave the world at once.
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);
  void SetGravity(const Vector3& gravity);

  // The collider an object (and compound child index) stands for, or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static ColliderState& StateOf(Collider& collider) { return *collider.m_State; }
  static BodyState& StateOf(Rigidbody& body) { return *body.m_State; }

 private:
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    // The objects of a's and b's rigid bodies where those differ from the colliders' own objects.
    Ref<SceneObject> bodyObjectA, bodyObjectB;
    uint32_t first, count;
    Vector3 relativeVelocity;  // b's relative to a's
    bool trigger;
    // Sides (1: a, 2: b) that heard the enter and so are owed an exit.
    uint8_t entered;
  };
  struct Event {
    enum class Kind : uint8_t { Enter, Stay, Exit } kind;
    bool trigger;
    bool previous;  // the pair lives in the previous step's list
    uint8_t sides;  // 1: a hears it, 2: b hears it
    uint32_t index;
  };
  struct RawPoint {
    Vector3 point;
    Vector3 normal;  // from b towards a
    float separation;
  };

  void SyncBody(Rigidbody& rb);
  void SyncCollider(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Collider& collider, Rigidbody* body);
  void BuildShape(Collider& collider);
  void AddStandalone(Collider& collider);
  void RebuildBody(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddBodyToWorld(Rigidbody& rb);
  void RefreshBounds(btCollisionObject& object);
  void ApplyMoves();
  void WriteBack();
  void Gather();
  void Sweep(Collider& collider, const btTransform& from, const btTransform& to, bool solidsToo);
  void AddPair(Collider* c0, Collider* c1, const btPersistentManifold* manifold, bool swapPoints);
  void Diff();
  void Dispatch();
  void Deliver(Collider& self, Collider& other, const Event& event, const Pair& pair, bool selfIsA);
  static Ref<SceneObject> BodyObjectOf(Collider& collider);
  void Emit(Event::Kind kind, const Pair& pair, bool previous, uint8_t sides, size_t index);

  std::unique_ptr<btDefaultCollisionConfiguration> m_Config;
  std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
  std::unique_ptr<btBroadphaseInterface> m_Broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
  std::unique_ptr<btDiscreteDynamicsWorld> m_World;
  std::unique_ptr<btOverlapFilterCallback> m_Filter;

  std::vector<Pair> m_Pairs[2];
  std::vector<RawPoint> m_Points[2];
  int m_Current = 0;
  std::vector<Event> m_Events;
  std::vector<ContactPoint> m_Scratch;
  std::vector<Collider*> m_Found;
  std::vector<const btCollisionObject*> m_SweepHits;
  std::vector<int> m_SweepChildren;
  float m_LastDt = 0.02f;
  bool m_Dispatching = false;
};

}  // namespace Orvane::Engine::detail
