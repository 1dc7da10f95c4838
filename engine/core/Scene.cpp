/*
 * Looks up a scene's objects by path or tag and moves ownership of root objects in and out of the
 * scene. Lookups walk the roots in list order, so the first match wins. SceneObject::SetParent
 * takes a root out through DetachRoot.
 */
#include "engine/core/Scene.h"

namespace Orvane::Engine {

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // Root names may repeat: when one "Gate" has no "Left", the path "Gate/Left" is still tried on
  // the next root of that name.
  for (auto& root : m_Roots) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
  }
  return nullptr;
}

static SceneObject* FindTagIn(SceneObject& object, std::string_view tag, bool includeInactive) {
  // An inactive object ends the search for its whole subtree.
  if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) return &object;
  for (auto& child : object.Children())
    if (SceneObject* found = FindTagIn(*child, tag, includeInactive)) return found;
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
  for (auto& root : m_Roots)
    if (SceneObject* found = FindTagIn(*root, tag, includeInactive)) return found;
  return nullptr;
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  object->m_Scene = this;
  m_Roots.push_back(std::move(object));
  return m_Roots.back().get();
}

void Scene::ReserveRoots(size_t more) {
  m_ReservedRoots += more;
  // With 10 roots, asking for 5 and then 3 more reserves 15, then 18.
  m_Roots.reserve(m_Roots.size() + m_ReservedRoots);
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& object) {
  for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it) {
    if (it->get() != &object) continue;
    // Moved out before the erase, which would otherwise destroy the object along with its slot.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_Roots.erase(it);
    return owned;
  }
  return nullptr;
}

}  // namespace Orvane::Engine
