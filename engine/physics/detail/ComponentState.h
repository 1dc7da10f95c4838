#pragma once

// Internal to engine/physics, as is every header in detail/: they include Bullet, whose include
// path is private to this module's library, so nothing outside the module may include them.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Orvane::Engine::detail {

class WorldImpl;

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToVector(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToQuaternion(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bit flags of Bullet's collision filter: one group per layer, so layers map one to one.
inline int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
inline int MaskOf(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer & 31)); }

// What a btCollisionObject's user pointer stands for (its user index).
enum ObjectKind : int { KIND_COLLIDER = 1, KIND_BODY = 2 };

// Where a collider stands in the world.
enum class ColliderRole : uint8_t {
  None,         // outside the world
  Static,       // its own static object, following its transform
  BodyPart,     // a piece of its rigid body's shape
  BodyTrigger,  // its own object, carried along by its rigid body
};

// A collider's side of the world: membership, Bullet objects, what was last seen of it. It
// watches the collider's transform while a world holds it, so moves reach the world's list of
// changes.
struct ColliderState final : TransformWatcher {
  explicit ColliderState(Collider& collider) : owner(collider) {}
  void OnTransformChanged() override;

  Collider& owner;
  // The world holding it (it joined while that world's runtime was current), or null.
  WorldImpl* world = nullptr;
  uint32_t id = 0;
  uint32_t memberIndex = 0;
  // Place in the world's list of changes, or -1 when off it.
  int32_t changedIndex = -1;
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
  // The step (ContactDispatch's count) whose sweep of this body part takes its candidates from
  // Bullet's pair cache.
  uint32_t pairSweepStep = 0;
};

// A rigid body's side of the world, as ColliderState.
struct BodyState final : TransformWatcher {
  // Room for its colliders, so attaching them in play allocates nothing.
  explicit BodyState(Rigidbody& rigidbody) : owner(rigidbody) { parts.reserve(8), triggers.reserve(8); }
  void OnTransformChanged() override;

  Rigidbody& owner;
  WorldImpl* world = nullptr;
  uint32_t id = 0;
  uint32_t memberIndex = 0;
  int32_t changedIndex = -1;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<Collider*> parts;
  std::vector<Collider*> triggers;
  btTransform previous = btTransform::getIdentity();
  btVector3 previousVelocity{0, 0, 0};
  uint32_t writtenVersion = 0;
  uint32_t matrixVersion = 0;
  int layer = -1;
  bool inWorld = false;
  bool shapeDirty = true;
  bool settingsDirty = true;
  bool simulatedMove = false;
  // The step (ContactDispatch's count) in which some part of it is swept against the pair cache.
  uint32_t pairSweepStep = 0;
};

}  // namespace Orvane::Engine::detail
