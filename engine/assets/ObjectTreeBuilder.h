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
//
// What one build may make is bounded, so that no file (a template that holds itself several
// times, a list of a million entries) can make the game build without end: an instance of a
// template inside itself is left out, with a warning naming the chain of templates that loops;
// deeper nesting, more objects or more components than below are a load error.
class ObjectTreeBuilder : public ReadContext {
 public:
  static constexpr int MAX_TEMPLATE_DEPTH = 16;
  static constexpr int MAX_OBJECT_DEPTH = 64;
  static constexpr size_t MAX_OBJECTS = 20000;
  static constexpr size_t MAX_COMPONENTS = 100000;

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

  // A scene file's "objects" list built into `scene` as roots, finished and its hooks run; on
  // failure nothing is kept and `error` sums up what `file` got wrong.
  static bool BuildScene(Scene& scene, JsonNode objects, const std::string& file, std::string& error);

  void DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign) override;
  DataAsset* FindAsset(std::string_view name) override;
  const Template* FindTemplate(std::string_view name) override;

 private:
  SceneObject* BuildEntry(JsonNode entry, SceneObject* parent, SceneObject* pathRoot, bool becomesPathRoot);
  SceneObject* BuildInstance(const Template& tmpl, JsonNode entry, SceneObject* parent, SceneObject* outerRoot,
                             bool variant = false);
  // Null (with the error, once) when the build already holds MAX_OBJECTS objects.
  SceneObject* CreateObject(std::string name, SceneObject* parent);
  // False once a limit was passed: the build then stops making anything.
  bool WithinLimits() const { return !m_OverLimit; }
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
  // The templates being instantiated, outermost first.
  std::vector<const Template*> m_TemplateChain;
  int m_ObjectDepth = 0;
  size_t m_ComponentCount = 0;
  bool m_OverLimit = false;
  std::vector<PendingRef> m_Refs;
  std::vector<SceneObject*> m_Objects;
  std::vector<SceneObject*> m_Roots;
};

}  // namespace Orvane::Engine
