/*
 * Keeps an object's pose relative to its parent and derives the world pose on demand. Setters
 * store a local value and mark the whole subtree stale; the next world read rebuilds the cached
 * matrix and rotation, asking the parent first, so stale ancestors are refreshed from the top
 * down. World-space setters convert into the parent's space and then use the local setters, so
 * they share the same marking. Hierarchy questions are answered from the owning scene objects,
 * which hold the parent and child links.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

// Walks the subtree even when it is already dirty: versions must rise and watchers must hear of
// each change, not just the first one since the last read.
void Transform::MarkDirty() {
  ++m_Version;
  m_Dirty = true;
  if (m_Watchers) NotifyWatchers();
  for (auto& child : m_Owner.m_Children) child->m_Transform.MarkDirty();
}

void Transform::NotifyWatchers() {
  for (TransformWatcher* w = m_Watchers; w; w = w->m_NextWatcher) w->OnTransformChanged();
}

// Pushes onto the front of an intrusive list, so the newest watcher is told first. A watcher has a
// single next link, so it must not be in a list already when added.
void Transform::AddWatcher(TransformWatcher& watcher) {
  watcher.m_NextWatcher = m_Watchers;
  m_Watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Steps over the links rather than the watchers, so unhooking the head needs no special case. An
  // unlisted watcher changes nothing.
  for (TransformWatcher** link = &m_Watchers; *link; link = &(*link)->m_NextWatcher)
    if (*link == &watcher) {
      *link = watcher.m_NextWatcher;
      watcher.m_NextWatcher = nullptr;
      return;
    }
}

void Transform::UpdateWorld() const {
  if (!m_Dirty) return;
  // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position (5,
  // 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
  Matrix4 local = glm::translate(Matrix4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                  glm::scale(Matrix4(1.0f), m_LocalScale);
  if (const Transform* parent = Parent()) {
    m_World = parent->LocalToWorld() * local;
    // Kept apart from the matrix, where scale is mixed in with the rotation. Normalizing keeps
    // rounding errors from building up along a deep hierarchy.
    m_WorldRotation = glm::normalize(parent->Rotation() * m_LocalRotation);
  } else {
    m_World = local;
    m_WorldRotation = m_LocalRotation;
  }
  m_Dirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
  m_LocalPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  m_LocalRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  m_LocalScale = scale;
  MarkDirty();
}

const Matrix4& Transform::LocalToWorld() const {
  UpdateWorld();
  return m_World;
}

// Inverted anew on each call; hold on to the result when converting many points.
Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return m_WorldRotation;
}

Vector3 Transform::LossyScale() const {
  Vector3 scale = m_LocalScale;
  for (const Transform* p = Parent(); p; p = p->Parent()) scale *= p->m_LocalScale;
  return scale;
}

void Transform::SetPosition(const Vector3& position) {
  if (const Transform* parent = Parent())
    SetLocalPosition(Vector3(parent->WorldToLocal() * Vector4(position, 1.0f)));
  else
    SetLocalPosition(position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  if (const Transform* parent = Parent())
    SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
  else
    SetLocalRotation(rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // Each conversion depends only on the parent's pose, so the order does not matter. Watchers are
  // told twice.
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorld() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  SetRotation(Math::LookRotation(worldTarget - Position(), up));
}

Transform* Transform::Parent() const {
  SceneObject* parent = m_Owner.m_Parent;
  return parent ? &parent->m_Transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  m_Owner.SetParent(parent ? &parent->m_Owner : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return m_Owner.m_Children.size(); }

Transform* Transform::GetChild(size_t index) const {
  return index < m_Owner.m_Children.size() ? &m_Owner.m_Children[index]->m_Transform : nullptr;
}

// Takes the first child of that name at each level and does not back up to try a namesake. For
// "A/B" the first pass looks for "A" and leaves "B"; an empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& child : current->m_Owner.m_Children) {
      if (child->Name() == name) {
        next = &child->m_Transform;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

size_t Transform::SiblingIndex() const {
  const auto& siblings = m_Owner.Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &m_Owner) return i;
  return 0;
}

}  // namespace Orvane::Engine
