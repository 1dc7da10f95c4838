#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

// A loaded scene: a name and its root objects, in file order.
class Scene {
 public:
  // Its objects live in `objects`, a runtime's table (null: unlisted objects).
  Scene(std::string name, int handle, ObjectTable* objects = ObjectTable::Current())
      : m_Name(std::move(name)), m_Handle(handle), m_Objects(objects) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }
  int Handle() const { return m_Handle; }
  bool IsLoaded() const { return m_Loaded; }
  // The table of this scene's objects and the runtime it belongs to (null without one).
  ObjectTable* Objects() const { return m_Objects; }
  Runtime* GetRuntime() const { return m_Objects ? m_Objects->Owner() : nullptr; }

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_Roots; }
  // Object at a "Root/Child/Grandchild" path, or nullptr.
  SceneObject* Find(std::string_view path) const;
  // First object with `tag`, depth first over the roots.
  SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const;

  // Takes ownership of a root object (its children come with it).
  SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
  // Room for `more` roots on top of those there are and of all asked for before, so objects
  // moved to the root in play (handed out by a pool, thrown off a gate) do not grow the list.
  void ReserveRoots(size_t more);

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Runtime;
  std::unique_ptr<SceneObject> DetachRoot(SceneObject& object);

  std::string m_Name;
  int m_Handle;
  ObjectTable* m_Objects;
  bool m_Loaded = false;
  std::vector<std::unique_ptr<SceneObject>> m_Roots;
  size_t m_ReservedRoots = 0;
};

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
  for (auto& root : m_Roots)
    if (T* t = root->FindInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Scene::FindAll(std::vector<T*>& out, bool includeInactive) const {
  for (auto& root : m_Roots) root->FindAllInChildren<T>(out, includeInactive);
}

}  // namespace Orvane::Engine
