#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Orvane::Engine {

class Component;
class Scene;

// A named node of a scene: tag, layer, active flag, transform, components and children.
// Owned by its scene (roots) or by its parent (children); components are owned by it.
class SceneObject : public Object {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  // A new, empty object at the root of `scene` (the active scene when null).
  static SceneObject* Create(std::string name, Scene* scene = nullptr);
  // A new, empty child, last among the children.
  SceneObject* CreateChild(std::string name);

  const std::string& Name() const { return m_Name; }
  // Assigns in place: a name no longer than the ones before allocates nothing.
  void SetName(std::string_view name) { m_Name.assign(name); }
  const std::string& Tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  int Layer() const { return m_Layer; }
  // Tells the transform's watchers when the layer changes.
  void SetLayer(int layer);

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  // Runs OnEnable/OnDisable on every component whose state changes, in this object and below.
  void SetActive(bool active);

  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  Scene& GetScene() const { return *m_Scene; }
  SceneObject* Parent() const { return m_Parent; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_Children; }
  // "Child/Grandchild" path from the scene root, for messages.
  std::string Path() const;
  bool IsDestroyQueued() const { return m_DestroyQueued; }
  // Destroy() was asked for this object (or an ancestor) without a delay: it goes at the end of
  // the frame. Engine dispatches (contacts) skip such objects for the rest of the frame.
  bool IsDestroyRequested() const;

  // Adds a component of type T; its creation step (and OnEnable when active) runs at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a component built elsewhere (the registry's factories); hooks run as for AddComponent.
  Component* AttachComponent(std::unique_ptr<Component> component, bool runHooks = true);
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

  template <class T>
  T* Get() const;
  template <class T>
  void GetAll(std::vector<T*>& out) const;
  // This object and its descendants, depth first.
  template <class T>
  T* FindInChildren(bool includeInactive = false) const;
  template <class T>
  void FindAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object and its ancestors.
  template <class T>
  T* FindInParents(bool includeInactive = false) const;

  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  // Room for `count` children, so objects that join in play (pooled copies parked on it)
  // allocate nothing.
  void ReserveChildren(size_t count) { m_Children.reserve(count); }

 private:
  friend class Transform;
  friend class Scene;
  friend class Runtime;
  const std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
  void RefreshActiveInHierarchy(std::vector<Ref<Component>>& changed);
  // Brings this object's and its descendants' activity up to date, with their hooks.
  void RefreshActivity();

  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_DestroyQueued = false;
  bool m_DestroyRequested = false;
  Scene* m_Scene;
  SceneObject* m_Parent = nullptr;
  Transform m_Transform{*this};
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<SceneObject>> m_Children;
};

// Queues the object or component for destruction at the end of the frame (after `delay`
// seconds of scaled time). OnDisable and OnDestroy run before the memory goes.
void Destroy(Object* target, float delay = 0.0f);

}  // namespace Orvane::Engine

#include "engine/core/Component.h"

namespace Orvane::Engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->m_HookMask = Component::HookMaskOf<T>();
  return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* SceneObject::Get() const {
  for (auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetAll(std::vector<T*>& out) const {
  for (auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) out.push_back(t);
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
  if (T* t = Get<T>()) return t;
  for (auto& child : m_Children)
    if (T* t = child->FindInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::FindAllInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !m_ActiveInHierarchy) return;
  GetAll<T>(out);
  for (auto& child : m_Children) child->FindAllInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::FindInParents(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->m_Parent) {
    if (!includeInactive && !o->m_ActiveInHierarchy) continue;
    if (T* t = o->Get<T>()) return t;
  }
  return nullptr;
}

}  // namespace Orvane::Engine
