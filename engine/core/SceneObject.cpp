/*
 * Builds and rearranges the tree of scene objects and keeps each object's activity in step with
 * its ancestors. Ownership runs downwards through unique_ptrs, from scene to root to child, while
 * m_Parent and m_Scene point back without owning. SetActive and SetParent both end in
 * RefreshActivity, which goes through the runtime so that hooks run, or updates just the flags
 * when there is none. Destroy only queues its target with the runtime.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Orvane::Engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : Object(scene.Objects()), m_Name(std::move(name)), m_Scene(&scene) {}

SceneObject::~SceneObject() {
  // Children first, then components, so a component's destructor still sees its object whole.
  m_Children.clear();
  m_Components.clear();
}

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
  if (!scene) scene = SceneManager::Current() ? SceneManager::Current()->GetActiveScene() : nullptr;
  if (!scene) {
    Log::Error("SceneObject::Create(\"" + name + "\"): no scene is loaded");
    return nullptr;
  }
  return scene->AddRoot(std::make_unique<SceneObject>(std::move(name), *scene));
}

SceneObject* SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name), *m_Scene);
  child->m_Parent = this;
  // A new child's own flag is on, so its activity equals its parent's. No hooks are due, as it has
  // no components yet.
  child->m_ActiveInHierarchy = m_ActiveInHierarchy;
  m_Children.push_back(std::move(child));
  return m_Children.back().get();
}

bool SceneObject::IsDestroyRequested() const {
  // A mark on an ancestor counts too, because descendants are owned through it and go with it.
  for (const SceneObject* o = this; o; o = o->m_Parent)
    if (o->m_DestroyRequested || o->m_DestroyQueued) return true;
  return false;
}

void SceneObject::SetLayer(int layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_Transform.NotifyWatchers();
}

// Starts with the root's name, as in "Root/Child", which is the form Scene::Find takes.
std::string SceneObject::Path() const { return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name; }

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
  return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, bool runHooks) {
  Component* raw = component.get();
  raw->m_Owner = this;
  if (!raw->m_TypeInfo) raw->m_TypeInfo = ComponentRegistry::Find(std::type_index(typeid(*raw)));
  // A component lives in its object's runtime, whichever was current when it was made.
  if (raw->Table() != Table()) raw->MoveToTable(Table());
  m_Components.push_back(std::move(component));
  if (runHooks) {
    if (Runtime* runtime = GetRuntime()) {
      // The creation step comes before the refresh that may enable the component. Owner and table
      // are already set, so hooks can reach the object.
      runtime->CreateComponent(*raw);
      runtime->RefreshComponent(*raw);
    }
  }
  return raw;
}

void SceneObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  if (Runtime* runtime = GetRuntime()) {
    runtime->RefreshHierarchy(*this);
    return;
  }
  // Outside any runtime no hook runs; only the flags follow.
  std::vector<Ref<Component>> changed;
  RefreshActiveInHierarchy(changed);
}

void SceneObject::RefreshActiveInHierarchy(std::vector<Ref<Component>>& changed) {
  const bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : true;
  const bool now = parentActive && m_ActiveSelf;
  // Activity below depends only on this value and each descendant's own flag, so an unchanged
  // value ends the walk. If a parent is switched off, a child that was already off by its own flag
  // stops here and its components are not listed.
  if (now == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = now;
  for (auto& c : m_Components) changed.emplace_back(c.get());
  for (auto& child : m_Children) child->RefreshActiveInHierarchy(changed);
}

// The assignment is passed in because m_Scene is private: the lambda written inside SetParent may
// set it, this free function may not.
static void SetSceneRecursive(SceneObject& object, Scene& scene, void (*assign)(SceneObject&, Scene&)) {
  assign(object, scene);
  for (auto& child : object.Children()) SetSceneRecursive(*child, scene, assign);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  // The walk starts at the new parent itself, so an object cannot become its own parent either. A
  // cycle would leave the subtree owning itself, cut off from its scene.
  for (SceneObject* p = parent; p; p = p->m_Parent)
    if (p == this) {
      Log::Error("SetParent: \"" + m_Name + "\" cannot become a child of its own descendant \"" + parent->m_Name +
                 "\"");
      return;
    }
  // Read before relinking, while the old ancestors still determine the world values.
  const Vector3 worldPosition = m_Transform.Position();
  const Quaternion worldRotation = m_Transform.Rotation();
  const Vector3 worldScale = m_Transform.LossyScale();

  std::unique_ptr<SceneObject> self;
  if (m_Parent) {
    auto& siblings = m_Parent->m_Children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else {
    self = m_Scene->DetachRoot(*this);
  }
  m_Parent = parent;
  if (parent) {
    if (&parent->GetScene() != m_Scene)
      SetSceneRecursive(*this, parent->GetScene(), [](SceneObject& o, Scene& s) { o.m_Scene = &s; });
    parent->m_Children.push_back(std::move(self));
  } else {
    m_Scene->m_Roots.push_back(std::move(self));
  }

  if (worldPositionStays) {
    m_Transform.SetPosition(worldPosition);
    m_Transform.SetRotation(worldRotation);
    Vector3 parentScale = parent ? parent->m_Transform.LossyScale() : Vector3(1.0f);
    // An axis the parent scales to almost zero is divided by 1 instead: world scale 6 gives local
    // 3 under a parent scale of 2, but 6 under 0.
    for (int i = 0; i < 3; ++i)
      if (std::fabs(parentScale[i]) < 1e-6f) parentScale[i] = 1.0f;
    m_Transform.SetLocalScale(worldScale / parentScale);
  } else {
    m_Transform.MarkDirty();
  }

  // Comes last because the new ancestors may differ in activity from the old ones, which can make
  // enable or disable hooks due.
  RefreshActivity();
}

void Destroy(Object* target, float delay) {
  if (!target) return;
  // An object that belongs to no runtime is left as it is.
  if (Runtime* runtime = target->GetRuntime()) runtime->QueueDestroy(*target, delay);
}

}  // namespace Orvane::Engine
