#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"

namespace Orvane::Engine {

class SchemaBase;

// One declared field of a record, component or data asset. The JSON key is `name`.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  std::function<void(void* owner, JsonNode value, ReadContext& ctx)> read;
  std::function<JsonOut(const void* owner)> write;
  std::function<void*(void* owner)> address;
  // What the field accepts beyond its type, applied wherever it is read; the range is also
  // the debug panel's.
  FieldLimits limits;
  std::string label;
  // For a nested record (FieldKind::Record): its own fields, at address(owner). The debug panel
  // lists and edits them in place.
  const SchemaBase* record = nullptr;

  // Smallest value (with no largest, unless one is set).
  FieldInfo& Min(double value) {
    if (!limits.hasRange) limits.max = std::numeric_limits<double>::infinity();
    limits.hasRange = true;
    limits.min = value;
    return *this;
  }
  // Largest value (with no smallest, unless one is set).
  FieldInfo& Max(double value) {
    if (!limits.hasRange) limits.min = -std::numeric_limits<double>::infinity();
    limits.hasRange = true;
    limits.max = value;
    return *this;
  }
  FieldInfo& Range(double low, double high, double stepSize = 0.0) {
    limits.hasRange = true;
    limits.min = low, limits.max = high, limits.step = stepSize;
    return *this;
  }
  // An enumeration's values that exist.
  FieldInfo& Values(std::vector<int64_t> allowed) {
    limits.values = std::move(allowed);
    return *this;
  }
  // A list's longest length.
  FieldInfo& MaxCount(size_t count) {
    limits.maxCount = count;
    return *this;
  }
  // A Vector2 of a lower and an upper limit.
  FieldInfo& Ordered() {
    limits.ordered = true;
    return *this;
  }
  FieldInfo& Label(std::string text) {
    label = std::move(text);
    return *this;
  }
};

// The declared fields of a type, shared by loading, saving and the debug panel.
class SchemaBase {
 public:
  virtual ~SchemaBase() = default;
  const std::vector<FieldInfo>& Fields() const { return m_Fields; }
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<std::pair<std::string, std::function<void(void*)>>>& Methods() const { return m_Methods; }

  // Reads the keys present in `node`; missing keys keep the owner's current values.
  void Read(void* owner, JsonNode node, ReadContext& ctx) const;
  // Every field, in declaration order.
  JsonOut Write(const void* owner) const;

 protected:
  std::vector<FieldInfo> m_Fields;
  std::vector<std::pair<std::string, std::function<void(void*)>>> m_Methods;
};

template <class T>
const SchemaBase& SchemaOf();

template <class T>
class Schema : public SchemaBase {
 public:
  // Declares a field; `member` may belong to a base of T.
  template <class B, class F>
  requires std::is_base_of_v<B, T> FieldInfo& Field(std::string name, F B::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldCodec<F>::KIND;
    info.read = [member, key = info.name](void* owner, JsonNode value, ReadContext& ctx) {
      F& field = static_cast<T*>(owner)->*member;
      FieldCodec<F>::Read(value, field, ctx);
    };
    info.write = [member](const void* owner) { return FieldCodec<F>::Write(static_cast<const T*>(owner)->*member); };
    info.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
    if constexpr (Describable<F>) info.record = &SchemaOf<F>();
    m_Fields.push_back(std::move(info));
    return m_Fields.back();
  }

  // Takes in every field and operation declared by base type B.
  template <class B>
  requires std::is_base_of_v<B, T>
  void Inherit() {
    const SchemaBase& base = SchemaOf<B>();
    for (const FieldInfo& f : base.Fields()) {
      FieldInfo copy = f;
      copy.read = [r = f.read](void* owner, JsonNode v, ReadContext& ctx) {
        r(static_cast<B*>(static_cast<T*>(owner)), v, ctx);
      };
      copy.write = [w = f.write](const void* owner) { return w(static_cast<const B*>(static_cast<const T*>(owner))); };
      copy.address = [a = f.address](void* owner) { return a(static_cast<B*>(static_cast<T*>(owner))); };
      m_Fields.push_back(std::move(copy));
    }
    for (const auto& [name, call] : base.Methods())
      m_Methods.emplace_back(name, [c = call](void* owner) { c(static_cast<B*>(static_cast<T*>(owner))); });
  }

  // An operation callable by name (delayed calls, animation events, scene-wired lists).
  template <class B, class R>
  requires std::is_base_of_v<B, T>
  void Method(std::string name, R (B::*method)()) {
    m_Methods.emplace_back(std::move(name), [method](void* owner) { (static_cast<T*>(owner)->*method)(); });
  }
};

template <class T>
const SchemaBase& SchemaOf() {
  static const Schema<T> schema = [] {
    Schema<T> s;
    if constexpr (Describable<T>) T::Describe(s);
    return s;
  }();
  return schema;
}

// Reads a whole record from JSON text (a save, a remote text); false (with the problems in
// `issues`) when the text is not JSON or not an object. Each field is read on its own: a value
// outside its field's limits is replaced, and one that cannot be read at all (of the wrong
// type) leaves the field at its default, each with a warning naming the field; the rest of the
// record is kept. Bytes that are not UTF-8 are read as U+FFFD. `out` is only changed on success; so is `document`,
// which then holds the whole text read (keys the record does not know among them, see WriteRecordText).
template <class T>
bool ReadRecordText(std::string_view text, T& out, LoadIssues& issues, JsonOut* document = nullptr) {
  std::string error, valid;
  if (const size_t replaced = ReplaceInvalidUtf8(valid.assign(text)))
    issues.Warning({}, std::to_string(replaced) + " byte(s) that are not UTF-8 were read as U+FFFD");
  auto doc = JsonDocument::Parse(valid, &error);
  if (!doc) {
    issues.Error("not valid JSON: " + error);
    return false;
  }
  if (!doc->Root().IsObject()) {
    issues.Error(std::string("expected an object, got ") + doc->Root().TypeName());
    return false;
  }
  T record{};
  ReadContext ctx(issues);
  ctx.SetKeepsDefaults(true);
  SchemaOf<T>().Read(&record, doc->Root(), ctx);
  if (issues.HasErrors()) return false;
  out = std::move(record);
  if (document) *document = JsonOut::Copy(doc->Root());
  return true;
}

template <class T>
std::string WriteRecordText(const T& record) {
  return SchemaOf<T>().Write(&record).Dump();
}

// The record's text with the keys of `kept` that it does not have (at any depth of nested
// objects) after its own: what a newer version of the game wrote survives this one's save.
template <class T>
std::string WriteRecordText(const T& record, const JsonOut& kept) {
  JsonOut out = SchemaOf<T>().Write(&record);
  out.MergeMissing(kept.View());
  return out.Dump();
}

// The same within `maxBytes` (what the reader takes): the largest of the kept keys are left out
// first (their paths go to `leftOut`); the record's own fields are always written.
template <class T>
std::string WriteRecordText(const T& record, const JsonOut& kept, size_t maxBytes, std::vector<std::string>& leftOut) {
  JsonOut out = SchemaOf<T>().Write(&record);
  out.MergeMissing(kept.View(), maxBytes, &leftOut);
  return out.Dump();
}

// Record codec: a type with Describe() is read and written as a nested object.
template <class F>
requires Describable<F>
struct FieldCodec<F> {
  static constexpr FieldKind KIND = FieldKind::Record;
  static void Read(JsonNode node, F& out, ReadContext& ctx) {
    if (!node.IsObject()) return ctx.TypeError("an object", node);
    SchemaOf<F>().Read(&out, node, ctx);
  }
  static JsonOut Write(const F& value) { return SchemaOf<F>().Write(&value); }
};

}  // namespace Orvane::Engine
