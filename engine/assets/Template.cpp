/*
 * Keeps parsed templates by name and builds objects from them in a scene. TemplateLibrary::Find
 * answers from its map first and otherwise reads, parses and stores the file, so later lookups of
 * that name skip the disk. The Instantiate overloads lead to InstantiateAt, which builds the tree,
 * finishes it, sets the pose and runs the hooks last. The codec writes a reference as the
 * template's name and looks that name up through the context when reading.
 */
#include "engine/assets/Template.h"

#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Orvane::Engine {

namespace {
// Name() returns a reference, so an empty TemplateRef needs a string that outlives the call.
const std::string EMPTY;
}

const std::string& TemplateRef::Name() const { return m_Template ? m_Template->Name() : EMPTY; }

TemplateLibrary& TemplateLibrary::Get() {
  static TemplateLibrary library;
  return library;
}

// The map is asked before the name check and the folder, so a template given through Add is found
// without a file. Failures are not stored: a name that had no file is looked for again on the next
// call.
const Template* TemplateLibrary::Find(std::string_view name, std::string* error) {
  if (auto it = m_Templates.find(name); it != m_Templates.end()) return it->second.get();
  auto fail = [&](std::string message) -> const Template* {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (!Resources::IsSafeName(name)) return fail("\"" + std::string(name) + "\" is not a valid template name");
  // Match against the files that exist rather than trusting the name as a path.
  bool exists = false;
  // ListJson leaves out the extension, so the name "Door" matches Door.json.
  for (const std::string& file : Resources::ListJson(Resources::TemplatesFolder()))
    if (file == name) exists = true;
  if (!exists) return fail("no template named \"" + std::string(name) + "\"");
  const auto path = Resources::TemplatesFolder() / (std::string(name) + ".json");
  std::string text, readError;
  if (!Resources::ReadText(path, text, readError)) return fail(readError);
  auto doc = JsonDocument::Parse(text, &readError);
  if (!doc) return fail("template \"" + std::string(name) + "\" is not valid JSON: " + readError);
  if (!doc->Root().IsObject()) return fail("template \"" + std::string(name) + "\" must hold one object");
  const std::string file = "templates/" + std::string(name) + ".json";
  auto tmpl = std::make_unique<Template>(std::string(name), file, std::move(doc));
  const Template* raw = tmpl.get();
  m_Templates.emplace(std::string(name), std::move(tmpl));
  return raw;
}

const Template* TemplateLibrary::Add(std::string name, std::string_view text, std::string* error) {
  std::string parseError;
  auto doc = JsonDocument::Parse(text, &parseError);
  if (!doc || !doc->Root().IsObject()) {
    if (error) *error = "template \"" + name + "\" must hold one JSON object" + (doc ? "" : ": " + parseError);
    return nullptr;
  }
  const std::string file = "templates/" + name + ".json";
  auto tmpl = std::make_unique<Template>(name, file, std::move(doc));
  const Template* raw = tmpl.get();
  // Replaces an entry of the same name, where Find only adds one it did not have. The name is
  // moved last because the file label and the Template need it first.
  m_Templates.insert_or_assign(std::move(name), std::move(tmpl));
  return raw;
}

namespace {
SceneObject* InstantiateAt(const TemplateRef& ref, Transform* parent, const Vector3* position,
                           const Quaternion* rotation) {
  if (!ref.m_Template) {
    Log::Error("Instantiate: the template reference is empty");
    return nullptr;
  }
  // A parent decides the scene, even when another one is active.
  Scene* scene = parent ? &parent->GetSceneObject().GetScene()
                        : (SceneManager::Current() ? SceneManager::Current()->GetActiveScene() : nullptr);
  if (!scene) {
    Log::Error("Instantiate(\"" + ref.Name() + "\"): no scene is loaded");
    return nullptr;
  }
  LoadIssues issues;
  ObjectTreeBuilder builder(*scene, issues, ref.m_Template->File());
  SceneObject* root = builder.BuildTemplate(*ref.m_Template, parent ? &parent->GetSceneObject() : nullptr);
  // Finish runs even when the build returned null, as the root is tested after it. On failure the
  // hooks do not run.
  if (!builder.Finish() || !root) {
    Log::Error("Instantiate(\"" + ref.Name() + "\") failed:\n" + issues.Summary());
    return nullptr;
  }
  // The pose is set before the hooks run, so creation steps see where the object stands.
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotation(*rotation);
  builder.RunHooks();
  return root;
}
}  // namespace

SceneObject* Instantiate(const TemplateRef& ref, Transform* parent) {
  return InstantiateAt(ref, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
  return InstantiateAt(ref, parent, &position, &rotation);
}

SceneObject* Instantiate(std::string_view templateName, Transform* parent) {
  std::string error;
  TemplateRef ref{TemplateLibrary::Get().Find(templateName, &error)};
  // Checked here so that the log gives Find's reason instead of the plain message for an empty
  // reference.
  if (!ref.m_Template) {
    Log::Error("Instantiate: " + error);
    return nullptr;
  }
  return Instantiate(ref, parent);
}

void FieldCodec<TemplateRef>::Read(JsonNode node, TemplateRef& out, ReadContext& ctx) {
  // Cleared first, so null gives an empty reference. A value of the wrong type does too, until
  // SchemaBase::Read, when defaults are kept, puts the earlier one back.
  out = {};
  if (!node.Exists() || node.IsNull()) return;
  std::string name;
  if (!node.IsObject() || !node.Get("template").GetString(name))
    return ctx.TypeError("a template reference {\"template\": name}", node);
  out.m_Template = ctx.FindTemplate(name);
}

JsonOut FieldCodec<TemplateRef>::Write(const TemplateRef& value) {
  if (!value.m_Template) return JsonOut();
  JsonOut out = JsonOut::Object();
  out.Set("template", value.m_Template->Name());
  return out;
}

}  // namespace Orvane::Engine
