/*
 * Turns scene and template JSON into objects, entry by entry. BuildEntry makes an object and
 * recurses into its children; for a template it hands over to BuildInstance, which builds the
 * template's root through BuildEntry and then lays the placing entry's keys and overrides on top.
 * References met while fields are read wait in m_Refs, because their targets may not exist yet.
 * Call Build or BuildTemplate first, then Finish, and RunHooks only after Finish returned true.
 * The path root, the field path and the file and object named in issues are shared state, set
 * before a read and restored or cleared after it.
 */
#include "engine/assets/ObjectTreeBuilder.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Orvane::Engine {

namespace {
// Where an object may stand (and how far it turns, in degrees) and how large it may be.
FieldLimits Bounded(double limit) {
  FieldLimits limits;
  limits.hasRange = true;
  limits.min = -limit;
  limits.max = limit;
  return limits;
}
const FieldLimits POSITION_LIMITS = Bounded(Math::MAX_COORDINATE);
const FieldLimits SCALE_LIMITS = Bounded(Math::MAX_SCALE);
}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, LoadIssues& issues, std::string file)
    : ReadContext(issues), m_Scene(scene), m_File(std::move(file)) {
  SetReportUnknownKeys(true);
  Issues().SetFile(m_File);
}

SceneObject* ObjectTreeBuilder::Build(JsonNode entry, SceneObject* parent) {
  // m_PathRoot is null unless components or overrides of a template are being read, so references
  // of a top-level entry start at the scene's roots.
  SceneObject* object = BuildEntry(entry, parent, m_PathRoot, false);
  if (object && !parent) m_Roots.push_back(object);
  return object;
}

SceneObject* ObjectTreeBuilder::BuildTemplate(const Template& tmpl, SceneObject* parent) {
  // The missing node stands for an entry without keys: BuildInstance returns as soon as the
  // template's own tree is built.
  SceneObject* object = BuildInstance(tmpl, JsonNode(), parent, m_PathRoot);
  if (object && !parent) m_Roots.push_back(object);
  return object;
}

SceneObject* ObjectTreeBuilder::CreateObject(std::string name, SceneObject* parent) {
  if (m_OverLimit) return nullptr;
  // The 20000th object is still made; the next one sets m_OverLimit, which stays set, so the error
  // is reported once and later calls return null quietly.
  if (m_Objects.size() >= MAX_OBJECTS) {
    m_OverLimit = true;
    Issues().Error("more than " + std::to_string(MAX_OBJECTS) + " objects in one load; the rest are not made");
    return nullptr;
  }
  SceneObject* object = parent ? parent->CreateChild(std::move(name))
                               : m_Scene.AddRoot(std::make_unique<SceneObject>(std::move(name), m_Scene));
  // Recorded before its children are built, so a parent stands ahead of its descendants in
  // m_Objects. Finish validates and RunHooks collects in this order.
  m_Objects.push_back(object);
  return object;
}

SceneObject* ObjectTreeBuilder::BuildEntry(JsonNode entry, SceneObject* parent, SceneObject* pathRoot,
                                           bool becomesPathRoot) {
  if (m_OverLimit) return nullptr;
  if (!entry.IsObject()) {
    Issues().Error(std::string("an object entry must be a JSON object, got ") + entry.TypeName());
    return nullptr;
  }
  // The depth counts the objects around this entry: a root is at 0, the deepest object allowed at
  // 63. It is not reset for templates, so nesting inside an instance adds to the nesting around
  // it.
  if (m_ObjectDepth >= MAX_OBJECT_DEPTH) {
    m_OverLimit = true;
    Issues().Error("children", "objects nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
    return nullptr;
  }
  std::string templateName;
  // A "template" that is not a string does not count as one: the entry is built as a plain object,
  // and the key is then reported as unknown by the check at the end.
  if (entry.Get("template").GetString(templateName)) {
    std::string error;
    const Template* tmpl = TemplateLibrary::Get().Find(templateName, &error);
    if (!tmpl) {
      Issues().Error("template", error);
      return nullptr;
    }
    // A template whose root is an instance of another (a variant: a root plus overrides) reads
    // its overrides' paths from its own root, like every other path of its file.
    return BuildInstance(*tmpl, entry, parent, pathRoot, becomesPathRoot);
  }

  std::string name = entry.StringOr("name", "Object");
  SceneObject* object = CreateObject(name, parent);
  if (!object) return nullptr;
  // Only now does the template's root exist, so it could not be passed in: BuildInstance passes
  // null and this flag instead. Components and children below then resolve their paths from it.
  if (becomesPathRoot) pathRoot = object;
  const std::string previousObject = Issues().Object();
  Issues().SetObject(object->Path());
  ReadObjectKeys(*object, entry);
  // DeferObjectRef takes the path root from m_PathRoot, so it has to be right while component
  // fields are read. Children get theirs as an argument and set the member themselves.
  SceneObject* outerRoot = m_PathRoot;
  m_PathRoot = pathRoot;
  ReadComponents(*object, entry.Get("components"));
  m_PathRoot = outerRoot;

  JsonNode children = entry.Get("children");
  if (children.Exists() && !children.IsArray()) Issues().Error("children", "expected an array");
  ++m_ObjectDepth;
  for (size_t i = 0; i < children.Size() && !m_OverLimit; ++i) BuildEntry(children[i], object, pathRoot, false);
  --m_ObjectDepth;
  Issues().SetObject(previousObject);

  static const char* const KNOWN[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
  entry.ForEachMember([&](std::string_view key, JsonNode) {
    for (const char* k : KNOWN)
      if (key == k) return;
    // The context was already put back to the outer object, so this one is named again just for
    // the message.
    Issues().SetObject(object->Path());
    Issues().Error(key, "unknown key of an object entry");
    Issues().SetObject(previousObject);
  });
  return object;
}

// Builds the template's tree under the template's own file name, then applies the placing entry
// under the outer one, so each issue names the file that caused it. `outerRoot` is where reference
// paths of the placing file start. Null means that nothing was built, and the reason is already in
// the issues.
SceneObject* ObjectTreeBuilder::BuildInstance(const Template& tmpl, JsonNode entry, SceneObject* parent,
                                              SceneObject* outerRoot, bool variant) {
  if (m_OverLimit) return nullptr;
  // Only templates still being built count. The same template may appear many times side by side,
  // but not within its own tree.
  if (std::find(m_TemplateChain.begin(), m_TemplateChain.end(), &tmpl) != m_TemplateChain.end()) {
    std::string chain;
    // Starts the text at the first occurrence of `tmpl`: with A, B and C open and B coming again,
    // A is skipped and the message reads "B -> C -> B".
    for (const Template* t : m_TemplateChain)
      if (!chain.empty() || t == &tmpl) chain += t->Name() + " -> ";
    // The copy that would start the loop again is left out; the rest of the file stands.
    Issues().Warning("template", "template \"" + tmpl.Name() + "\" contains itself: " + chain + tmpl.Name() +
                                     "; the inner instance is left out");
    return nullptr;
  }
  // Sixteen templates may be open at once; a seventeenth inside them ends the build.
  if (m_TemplateChain.size() >= static_cast<size_t>(MAX_TEMPLATE_DEPTH)) {
    m_OverLimit = true;
    Issues().Error("template", "templates nested deeper than " + std::to_string(MAX_TEMPLATE_DEPTH) + " levels");
    return nullptr;
  }
  m_TemplateChain.push_back(&tmpl);
  const std::string outerFile = Issues().File();
  const std::string outerObject = Issues().Object();
  Issues().SetFile(tmpl.File());
  Issues().SetObject({});
  SceneObject* instance = BuildEntry(tmpl.Root(), parent, nullptr, true);
  Issues().SetFile(outerFile);
  Issues().SetObject(outerObject);
  // Popped before the entry's own children are read: those belong to the placing file, so an entry
  // that places a template may list another instance of it under "children" without this counting
  // as a loop.
  m_TemplateChain.pop_back();
  if (!instance || !entry.Exists()) return instance;
  // The entry of a variant is itself the root of a template, and the root passed in is null, which
  // would mean the scene's roots. Its paths have to start at the instance instead.
  if (variant) outerRoot = instance;

  // The instance's own keys, read in the context of the file that places it.
  if (entry.Has("name")) instance->SetName(entry.StringOr("name", instance->Name()));
  // Taken after the renaming above, so messages carry the name the entry gave.
  Issues().SetObject(instance->Path());
  ReadObjectKeys(*instance, entry);
  SceneObject* previousRoot = m_PathRoot;
  m_PathRoot = outerRoot;
  // Runs before the entry's own children are added, so override paths are looked up among the
  // objects the template made. References inside the overrides start at `outerRoot`, not at the
  // instance, unless this is a variant.
  ApplyOverrides(*instance, entry.Get("overrides"));
  JsonNode children = entry.Get("children");
  ++m_ObjectDepth;
  for (size_t i = 0; i < children.Size() && !m_OverLimit; ++i) BuildEntry(children[i], instance, outerRoot, false);
  --m_ObjectDepth;
  m_PathRoot = previousRoot;
  static const char* const KNOWN[] = {"template", "name",      "tag",       "layer",
                                      "active",   "transform", "overrides", "children"};
  entry.ForEachMember([&](std::string_view key, JsonNode) {
    for (const char* k : KNOWN)
      if (key == k) return;
    Issues().Error(key, "unknown key of a template instance");
  });
  Issues().SetObject(outerObject);
  return instance;
}

// Applies only the keys that are present. This lets BuildInstance call it a second time on a
// finished object: what the placing entry leaves out keeps the template's value. A tag, layer or
// active flag of the wrong type is reported and changes nothing.
void ObjectTreeBuilder::ReadObjectKeys(SceneObject& object, JsonNode entry) {
  std::string text;
  if (JsonNode tag = entry.Get("tag"); tag.Exists()) {
    if (tag.GetString(text))
      object.SetTag(text);
    else
      Issues().Error("tag", "expected a string");
  }
  if (JsonNode layer = entry.Get("layer"); layer.Exists()) {
    // Has no value until GetInt succeeds; the order of the && conditions below keeps it from being
    // read earlier.
    int64_t index;
    if (layer.GetString(text)) {
      const int found = Layers::NameToLayer(text);
      if (found < 0)
        Issues().Error("layer", "no layer named \"" + text + "\"");
      else
        object.SetLayer(found);
    } else if (layer.GetInt(index) && index >= 0 && index < Layers::COUNT) {
      object.SetLayer(static_cast<int>(index));
    } else {
      Issues().Error("layer", "expected a layer name or a number from 0 to 31");
    }
  }
  if (JsonNode active = entry.Get("active"); active.Exists()) {
    bool value;
    if (active.GetBool(value))
      object.SetActive(value);
    else
      Issues().Error("active", "expected a boolean");
  }
  if (JsonNode transform = entry.Get("transform"); transform.Exists()) {
    if (!transform.IsObject()) return Issues().Error("transform", "expected an object");
    Transform& t = object.GetTransform();
    // These limits also hold for the rotation, until the scale sets its own. The outer limits are
    // put back at the end, so the range does not reach the component fields read later.
    const FieldLimits* outerLimits = SetLimits(&POSITION_LIMITS);
    SetFieldPath("transform.position");
    if (JsonNode p = transform.Get("position"); p.Exists()) {
      // Starts from the current value, which stays wherever the read writes nothing.
      Vector3 v = t.LocalPosition();
      FieldCodec<Vector3>::Read(p, v, *this);
      t.SetLocalPosition(v);
    }
    SetFieldPath("transform.rotation");
    if (JsonNode r = transform.Get("rotation"); r.Exists()) {
      Quaternion q = t.LocalRotation();
      FieldCodec<Quaternion>::Read(r, q, *this);
      t.SetLocalRotation(q);
    }
    SetFieldPath("transform.scale");
    SetLimits(&SCALE_LIMITS);
    if (JsonNode s = transform.Get("scale"); s.Exists()) {
      float uniform = 1.0f;
      Vector3 v = t.LocalScale();
      // One number scales all axes alike: "scale": 2 becomes Vector3(2.0f).
      if (s.IsNumber()) {
        if (ReadFloatNumber(s, 1.0f, uniform, *this)) v = Vector3(uniform);
      } else {
        FieldCodec<Vector3>::Read(s, v, *this);
      }
      t.SetLocalScale(v);
    }
    SetLimits(outerLimits);
    SetFieldPath({});
  }
}

void ObjectTreeBuilder::ReadComponents(SceneObject& object, JsonNode list) {
  if (!list.Exists()) return;
  if (!list.IsArray()) return Issues().Error("components", "expected an array");
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode entry = list[i];
    std::string type;
    if (!entry.Get("type").GetString(type)) {
      Issues().Error("components[" + std::to_string(i) + "]", "a component needs a \"type\"");
      continue;
    }
    // Counts over the whole build, not per object, and before the type is looked up, so entries of
    // unknown type count as well.
    if (++m_ComponentCount > MAX_COMPONENTS) {
      m_OverLimit = true;
      return Issues().Error("more than " + std::to_string(MAX_COMPONENTS) +
                            " components in one load; the rest are not made");
    }
    std::unique_ptr<Component> component = ComponentRegistry::Create(type);
    if (!component) {
      Issues().Error("components[" + std::to_string(i) + "]", "unknown component type \"" + type + "\"");
      continue;
    }
    // The object owns the component from here on, and `raw` is used to fill it in place. A type
    // without a schema is attached with its fields unread.
    Component* raw = object.AttachComponent(std::move(component), false);
    if (raw->TypeInfo() && raw->TypeInfo()->schema) {
      SetFieldPath(type);
      raw->TypeInfo()->schema->Read(raw, entry, *this);
      SetFieldPath({});
    }
    if (JsonNode enabled = entry.Get("enabled"); enabled.Exists()) {
      bool value;
      if (enabled.GetBool(value)) raw->SetEnabled(value);
    }
  }
}

// Reads each override with the same schema that read the template's component, over the values
// already there. A key that finds no target is an error, but the remaining keys are still applied.
void ObjectTreeBuilder::ApplyOverrides(SceneObject& instance, JsonNode overrides) {
  if (!overrides.Exists()) return;
  if (!overrides.IsObject()) return Issues().Error("overrides", "expected an object");
  overrides.ForEachMember([&](std::string_view key, JsonNode fields) {
    // "Type" targets the instance root; "Child/Path:Type" a descendant.
    std::string_view path, type = key;
    // Splits at the last colon, so the path may hold colons itself: "Arm/Hand:Light" gives path
    // "Arm/Hand" and type "Light", while plain "Light" leaves the path empty and means the
    // instance root.
    if (const size_t colon = key.rfind(':'); colon != std::string_view::npos) {
      path = key.substr(0, colon);
      type = key.substr(colon + 1);
    }
    Transform* target = path.empty() ? &instance.GetTransform() : instance.GetTransform().Find(path);
    if (!target) return Issues().Error("overrides." + std::string(key), "no object at \"" + std::string(path) + "\"");
    Component* component = nullptr;
    // With several components of one type, the first on the object is the one overridden.
    for (auto& c : target->GetSceneObject().Components())
      if (c->TypeName() == type) {
        component = c.get();
        break;
      }
    if (!component || !component->TypeInfo()->schema)
      return Issues().Error("overrides." + std::string(key), "no component \"" + std::string(type) + "\" to override");
    SetFieldPath("overrides." + std::string(key));
    component->TypeInfo()->schema->Read(component, fields, *this);
    SetFieldPath({});
  });
}

void ObjectTreeBuilder::DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign) {
  // Stores the file, object and field along with the path: by the time Finish resolves the
  // reference, the shared state has moved on, and a broken one could no longer be placed.
  m_Refs.push_back({m_PathRoot, std::move(path), std::move(assign), Issues().File(), Issues().Object(), FieldPath()});
}

DataAsset* ObjectTreeBuilder::FindAsset(std::string_view name) {
  AssetDatabase::Get().EnsureLoaded();
  return AssetDatabase::Get().Find(name);
}

const Template* ObjectTreeBuilder::FindTemplate(std::string_view name) {
  std::string error;
  const Template* tmpl = TemplateLibrary::Get().Find(name, &error);
  if (!tmpl) Error(error);
  return tmpl;
}

// Assigns references in the order they were queued. Overrides are read after the template's own
// fields, so when both set the same reference, the override's target is assigned last and stays.
bool ObjectTreeBuilder::Finish() {
  for (PendingRef& ref : m_Refs) {
    SceneObject* target = nullptr;
    // With a path root, the empty path names that root and others are looked up below it. Without
    // one, the whole scene is searched.
    if (ref.pathRoot) {
      target = ref.path.empty() ? ref.pathRoot : nullptr;
      if (!target)
        if (Transform* t = ref.pathRoot->GetTransform().Find(ref.path)) target = &t->GetSceneObject();
    } else {
      target = m_Scene.Find(ref.path);
    }
    Issues().SetFile(ref.file);
    Issues().SetObject(ref.object);
    if (!target) {
      Issues().Error(ref.field, "broken reference: no object at \"" + ref.path + "\"");
      continue;
    }
    SetFieldPath(ref.field);
    ref.assign(target);
  }
  m_Refs.clear();
  SetFieldPath({});
  Issues().SetFile(m_File);
  // Validation comes after all references were assigned, so OnValidate sees them in place.
  for (SceneObject* object : m_Objects) {
    Issues().SetObject(object->Path());
    for (auto& c : object->Components()) c->OnValidate(Issues());
  }
  Issues().SetObject({});
  // The issues are shared with the build, so an error from any earlier step fails the load here
  // too.
  if (!Issues().HasErrors()) return true;
  // Nothing was announced yet, so the objects go without hooks.
  Runtime* runtime = m_Scene.GetRuntime();
  for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
    if (runtime) runtime->DestroyNow(**it);
  m_Roots.clear();
  // These are raw pointers into the trees destroyed above, so the list must not outlive them.
  m_Objects.clear();
  return false;
}

bool ObjectTreeBuilder::BuildScene(Scene& scene, JsonNode objects, const std::string& file, std::string& error) {
  LoadIssues issues;
  ObjectTreeBuilder builder(scene, issues, file);
  // A failed entry does not end the loop: the others are still built, so the summary can cover the
  // errors of the whole file.
  for (size_t i = 0; i < objects.Size(); ++i) builder.Build(objects[i], nullptr);
  if (!builder.Finish()) {
    error = issues.Summary();
    return false;
  }
  builder.RunHooks();
  return true;
}

void ObjectTreeBuilder::RunHooks() {
  Runtime* runtime = m_Scene.GetRuntime();
  if (!runtime) return;
  // Hooks may destroy objects of this tree; hold them weakly.
  std::vector<Ref<Component>> components;
  // Collects everything before the first hook runs, since a hook may change the component lists
  // walked here.
  for (SceneObject* object : m_Objects)
    for (auto& c : object->Components()) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    // Each component is created and refreshed before the next one is created, so hooks of earlier
    // components run while later ones have had none.
    runtime->CreateComponent(*c);
    runtime->RefreshComponent(*c);
  }
}

}  // namespace Orvane::Engine
