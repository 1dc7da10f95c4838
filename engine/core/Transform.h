#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace Orvane::Engine {

class SceneObject;

// Told when a watched transform's world pose may have changed (it or an ancestor moved, or
// the object was re-parented) and when its object changes layer. Followers that keep a list
// of what changed (engine/physics) use this instead of looking at every object each step.
class TransformWatcher {
 public:
  // Called inside the change: only note it; do not add or remove watchers here.
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* m_NextWatcher = nullptr;
};

// Local pose of a scene object and its place in the hierarchy. The world pose is derived from
// the parents and cached until something above or at this transform changes.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_Owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return m_Owner; }

  const Vector3& LocalPosition() const { return m_LocalPosition; }
  const Quaternion& LocalRotation() const { return m_LocalRotation; }
  const Vector3& LocalScale() const { return m_LocalScale; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  Vector3 LocalEulerAngles() const { return Math::EulerAngles(m_LocalRotation); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  // World scale ignoring any shear from rotated, non-uniformly scaled parents.
  Vector3 LossyScale() const;
  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }
  void Translate(const Vector3& delta) { SetLocalPosition(m_LocalPosition + delta); }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

  Transform* Parent() const;
  // Moves the object under `parent` (nullptr: to the scene root). With `worldPositionStays` the
  // world pose is kept and the local pose recomputed.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform* GetChild(size_t index) const;
  // First descendant along a "Child/Grandchild" path, or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  size_t SiblingIndex() const;

  // Increases whenever this transform's world pose may have changed; lets followers
  // (physics bodies, renderers) skip unchanged objects.
  uint32_t Version() const { return m_Version; }
  // A watcher stays until removed; remove it before it or this transform goes.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class SceneObject;
  void MarkDirty();
  void NotifyWatchers();
  void UpdateWorld() const;

  SceneObject& m_Owner;
  Vector3 m_LocalPosition{0.0f};
  Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 m_LocalScale{1.0f};
  mutable Matrix4 m_World{1.0f};
  mutable Quaternion m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool m_Dirty = true;
  uint32_t m_Version = 1;
  TransformWatcher* m_Watchers = nullptr;
};

}  // namespace Orvane::Engine
