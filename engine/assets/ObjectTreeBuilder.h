#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

class Scene;
class SceneObject;
class Template;

// Builds object trees from scene and template JSON into a scene, in two passes: first every
// object and component is created and its fields read, then references are resolved and the
// data checked. Only when all of that succeeded do the objects get their hooks, in file order.
//
// Object entry: {"name", "tag", "layer", "active", "transform": {"position", "rotation",
// "scale"}, "components": [{"type": ..., fields}], "children": [...]}, or a template instance
// {"template": name, ... the same keys ..., "overrides": {"Type" or "Child/Path:Type": fields}}.
// A reference path starts at the scene's roots; inside a template, at the template's root
// ("" names the root itself).
class ObjectTreeBuilder : public ReadContext {
 public:
  ObjectTreeBuilder(Scene& scene, LoadIssues& issues, std::string file);

  // Builds one object entry (with its children) under `parent` (null: a scene root).
  SceneObject* Build(JsonNode entry, SceneObject* parent);
  // Builds an instance of `tmpl`, as if an entry {"template": name} had named it.
  SceneObject* BuildTemplate(const Template& tmpl, SceneObject* parent);
  // Resolves references and validates. False when anything went wrong; the objects built are
  // then destroyed without hooks.
  bool Finish();
  // Runs creation hooks (and OnEnable where live) of every built component, in file order.
  void RunHooks();
  const std::vector<SceneObject*>& Roots() const { return m_Roots; }

  void DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign) override;
  DataAsset* FindAsset(std::string_view name) override;
  const Template* FindTemplate(std::string_view name) override;

 private:
  SceneObject* BuildEntry(JsonNode entry, SceneObject* parent, SceneObject* pathRoot, bool becomesPathRoot);
  SceneObject* BuildInstance(const Template& tmpl, JsonNode entry, SceneObject* parent, SceneObject* outerRoot);
  SceneObject* CreateObject(std::string name, SceneObject* parent);
  void ReadObjectKeys(SceneObject& object, JsonNode entry);
  void ReadComponents(SceneObject& object, JsonNode list);
  void ApplyOverrides(SceneObject& instance, JsonNode overrides);

  struct PendingRef {
    SceneObject* pathRoot;
    std::string path;
    std::function<void(SceneObject*)> assign;
    std::string file, object, field;
  };
  Scene& m_Scene;
  std::string m_File;
  SceneObject* m_PathRoot = nullptr;
  int m_TemplateDepth = 0;
  std::vector<PendingRef> m_Refs;
  std::vector<SceneObject*> m_Objects;
  std::vector<SceneObject*> m_Roots;
};

}  // namespace Orvane::Engine
