#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"

namespace Orvane::Engine {

class SchemaBase;

namespace detail {
// The pieces a field or an operation is reached with: plain functions, shared by every field of
// one C++ type (or every member of one class), and the member pointer itself kept as bytes. No
// closure per field, so describing a type adds little code to the source that describes it.
using OwnerCast = void* (*)(void* owner);
using MemberAt = void* (*)(const unsigned char* member, void* owner);
using CallAt = void (*)(const unsigned char* method, void* owner);
using ReadAt = void (*)(void* field, JsonNode value, ReadContext& ctx);
using WriteAt = JsonOut (*)(const void* field);

// Room for a pointer to a data member or to a member function of any class.
struct MemberBytes {
  alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
};

template <class From, class To>
void* CastOwner(void* owner) {
  return static_cast<To*>(static_cast<From*>(owner));
}
template <class B, class F>
void* MemberOf(const unsigned char* member, void* owner) {
  F B::*pointer;
  std::memcpy(&pointer, member, sizeof pointer);
  return &(static_cast<B*>(owner)->*pointer);
}
template <class B, class R>
void CallOf(const unsigned char* method, void* owner) {
  R (B::*pointer)();
  std::memcpy(&pointer, method, sizeof pointer);
  (static_cast<B*>(owner)->*pointer)();
}
template <class F>
void ReadOf(void* field, JsonNode value, ReadContext& ctx) {
  FieldCodec<F>::Read(value, *static_cast<F*>(field), ctx);
}
template <class F>
JsonOut WriteOf(const void* field) {
  return FieldCodec<F>::Write(*static_cast<const F*>(field));
}
}  // namespace detail

// One declared field of a record, component or data asset. The JSON key is `name`.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  // What the field accepts beyond its type, applied wherever it is read; the range is also
  // the debug panel's.
  FieldLimits limits;
  std::string label;
  // For a nested record (FieldKind::Record): its own fields, at Address(owner). The debug panel
  // lists and edits them in place.
  const SchemaBase* record = nullptr;

  FieldInfo();
  FieldInfo(const FieldInfo&);
  FieldInfo(FieldInfo&&) noexcept;
  FieldInfo& operator=(const FieldInfo&);
  FieldInfo& operator=(FieldInfo&&) noexcept;
  ~FieldInfo();

  // The field inside `owner`, an object of the described type.
  void* Address(void* owner) const;
  // Reads the field of `owner` from `value` (its codec, the limits of the context).
  void Read(void* owner, JsonNode value, ReadContext& ctx) const;
  JsonOut Write(const void* owner) const;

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
  // An enumeration's names, in value order (0, 1, ...): the field reads "FireRate" as well as 1.
  // Numbers are read as before (a type's own check still sees one it has no name for).
  FieldInfo& Names(std::vector<std::string> valueNames) {
    limits.names = std::move(valueNames);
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

 private:
  template <class T>
  friend class Schema;
  friend class SchemaBase;
  // From the described type to the class that declares the member, outermost first.
  std::vector<detail::OwnerCast> m_Casts;
  detail::MemberAt m_MemberAt = nullptr;
  detail::MemberBytes m_Member;
  detail::ReadAt m_Read = nullptr;
  detail::WriteAt m_Write = nullptr;
};

// An operation callable by name (delayed calls, animation events, scene-wired lists).
struct MethodInfo {
  std::string name;

  MethodInfo();
  MethodInfo(const MethodInfo&);
  MethodInfo(MethodInfo&&) noexcept;
  MethodInfo& operator=(const MethodInfo&);
  MethodInfo& operator=(MethodInfo&&) noexcept;
  ~MethodInfo();

  // Calls the operation on `owner`, an object of the described type.
  void Call(void* owner) const;

 private:
  template <class T>
  friend class Schema;
  friend class SchemaBase;
  std::vector<detail::OwnerCast> m_Casts;
  detail::CallAt m_CallAt = nullptr;
  detail::MemberBytes m_Method;
};

// The declared fields of a type, shared by loading, saving and the debug panel.
class SchemaBase {
 public:
  SchemaBase();
  SchemaBase(const SchemaBase&);
  SchemaBase(SchemaBase&&) noexcept;
  virtual ~SchemaBase();
  const std::vector<FieldInfo>& Fields() const { return m_Fields; }
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<MethodInfo>& Methods() const { return m_Methods; }

  // Reads the keys present in `node`; missing keys keep the owner's current values.
  void Read(void* owner, JsonNode node, ReadContext& ctx) const;
  // Every field, in declaration order.
  JsonOut Write(const void* owner) const;

 protected:
  FieldInfo& AddField(FieldInfo&& field);
  void AddMethod(MethodInfo&& method);
  // Takes in `base`'s fields and operations, each reached through `cast` first.
  void AddInherited(const SchemaBase& base, detail::OwnerCast cast);

 private:
  std::vector<FieldInfo> m_Fields;
  std::vector<MethodInfo> m_Methods;
};

template <class T>
const SchemaBase& SchemaOf();

template <class T>
class Schema : public SchemaBase {
 public:
  // Declares a field; `member` may belong to a base of T.
  template <class B, class F>
  requires std::is_base_of_v<B, T> FieldInfo& Field(std::string name, F B::*member) {
    static_assert(sizeof member <= sizeof(detail::MemberBytes));
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldCodec<F>::KIND;
    if constexpr (!std::is_same_v<B, T>) info.m_Casts.push_back(&detail::CastOwner<T, B>);
    info.m_MemberAt = &detail::MemberOf<B, F>;
    std::memcpy(info.m_Member.bytes, &member, sizeof member);
    info.m_Read = &detail::ReadOf<F>;
    info.m_Write = &detail::WriteOf<F>;
    if constexpr (Describable<F>) info.record = &SchemaOf<F>();
    return AddField(std::move(info));
  }

  // Takes in every field and operation declared by base type B.
  template <class B>
  requires std::is_base_of_v<B, T>
  void Inherit() { AddInherited(SchemaOf<B>(), &detail::CastOwner<T, B>); }

  // An operation callable by name (delayed calls, animation events, scene-wired lists).
  template <class B, class R>
  requires std::is_base_of_v<B, T>
  void Method(std::string name, R (B::*method)()) {
    static_assert(sizeof method <= sizeof(detail::MemberBytes));
    MethodInfo info;
    info.name = std::move(name);
    if constexpr (!std::is_same_v<B, T>) info.m_Casts.push_back(&detail::CastOwner<T, B>);
    info.m_CallAt = &detail::CallOf<B, R>;
    std::memcpy(info.m_Method.bytes, &method, sizeof method);
    AddMethod(std::move(info));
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
