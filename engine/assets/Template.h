#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

class SceneObject;
class Scene;
class Transform;

// A parsed template file: one object tree that is copied into a scene at run time.
class Template {
 public:
  Template(std::string name, std::string file, std::unique_ptr<JsonDocument> doc)
      : m_Name(std::move(name)), m_File(std::move(file)), m_Doc(std::move(doc)) {}
  const std::string& Name() const { return m_Name; }
  const std::string& File() const { return m_File; }
  JsonNode Root() const { return m_Doc->Root(); }

 private:
  std::string m_Name;
  std::string m_File;
  std::unique_ptr<JsonDocument> m_Doc;
};

// A field that names a template: {"template": "Bullet"}.
struct TemplateRef {
  const Template* m_Template = nullptr;
  explicit operator bool() const { return m_Template != nullptr; }
  const std::string& Name() const;
};

// The templates of the resource folder, parsed on first use and kept.
class TemplateLibrary {
 public:
  static TemplateLibrary& Get();
  // Null (with the reason in `error`) when the name is unsafe, unknown or the file is bad.
  const Template* Find(std::string_view name, std::string* error = nullptr);
  // A template made from text rather than a file (tests, fuzzing), found by `name` from now
  // on; null (with the reason) when the text is not one JSON object.
  const Template* Add(std::string name, std::string_view text, std::string* error = nullptr);
  void Clear() { m_Templates.clear(); }

 private:
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_Templates;
};

// Copies a template into a scene: under `parent` (its scene), or at the root of the active
// scene. Creation hooks run at once, as for objects made in code. Null after a logged error.
SceneObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& ref, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);

template <>
struct FieldCodec<TemplateRef> {
  static constexpr FieldKind KIND = FieldKind::TemplateRef;
  static void Read(JsonNode node, TemplateRef& out, ReadContext& ctx);
  static JsonOut Write(const TemplateRef& value);
};

}  // namespace Orvane::Engine
