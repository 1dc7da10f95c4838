/*
 * Reads and writes records by walking a list of declared fields, each reached through stored
 * function pointers and the bytes of its member pointer. SchemaBase::Read sets the context's path
 * and limits for a field, then FieldInfo::Read finds the member and hands it to its codec, which
 * for a nested record comes back into SchemaBase::Read. The levels share one context, so each puts
 * back the path and limits it found.
 */
#include "engine/assets/Schema.h"

#include <algorithm>
#include <unordered_set>

namespace Orvane::Engine {

void ReadContext::Error(std::string_view message) {
  if (m_KeepDefaults)
    m_Held.emplace_back(message);
  else
    m_Issues.Error(m_Field, message);
}

// With three errors held and a mark of 1, the second and third are joined and the first stays
// held. A mark past the end gives an empty text and removes nothing.
std::string ReadContext::TakeHeldErrors(size_t mark) {
  std::string all;
  for (size_t i = mark; i < m_Held.size(); ++i) all += (all.empty() ? "" : "; ") + m_Held[i];
  m_Held.resize(std::min(mark, m_Held.size()));
  return all;
}

std::string ShortText(std::string text) {
  constexpr size_t MOST = 60;
  if (text.size() > MOST) text = text.substr(0, MOST) + "...";
  return text;
}

void ReadContext::TypeError(std::string_view expected, JsonNode got) {
  Error("expected " + std::string(expected) + ", got " + got.TypeName());
}

void ReadContext::DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign) {
  Error("references to objects (\"" + path + "\") are not allowed here");
  assign(nullptr);
}

DataAsset* ReadContext::FindAsset(std::string_view name) { return nullptr; }

const Template* ReadContext::FindTemplate(std::string_view name) { return nullptr; }

FieldInfo::FieldInfo() = default;
FieldInfo::FieldInfo(const FieldInfo&) = default;
FieldInfo::FieldInfo(FieldInfo&&) noexcept = default;
FieldInfo& FieldInfo::operator=(const FieldInfo&) = default;
FieldInfo& FieldInfo::operator=(FieldInfo&&) noexcept = default;
FieldInfo::~FieldInfo() = default;

// Each cast takes the pointer the one before returned, since a base may lie at another address
// than its object.
void* FieldInfo::Address(void* owner) const {
  for (detail::OwnerCast cast : m_Casts) owner = cast(owner);
  return m_MemberAt(m_Member.bytes, owner);
}

void FieldInfo::Read(void* owner, JsonNode value, ReadContext& ctx) const { m_Read(Address(owner), value, ctx); }

JsonOut FieldInfo::Write(const void* owner) const {
  // Only reads through the address: the owner stays as it is.
  return m_Write(Address(const_cast<void*>(owner)));
}

MethodInfo::MethodInfo() = default;
MethodInfo::MethodInfo(const MethodInfo&) = default;
MethodInfo::MethodInfo(MethodInfo&&) noexcept = default;
MethodInfo& MethodInfo::operator=(const MethodInfo&) = default;
MethodInfo& MethodInfo::operator=(MethodInfo&&) noexcept = default;
MethodInfo::~MethodInfo() = default;

void MethodInfo::Call(void* owner) const {
  for (detail::OwnerCast cast : m_Casts) owner = cast(owner);
  m_CallAt(m_Method.bytes, owner);
}

SchemaBase::SchemaBase() = default;
SchemaBase::SchemaBase(const SchemaBase&) = default;
SchemaBase::SchemaBase(SchemaBase&&) noexcept = default;
SchemaBase::~SchemaBase() = default;

// The reference points into the vector: finish chained calls such as Range before adding another
// field, which may move the elements.
FieldInfo& SchemaBase::AddField(FieldInfo&& field) {
  m_Fields.push_back(std::move(field));
  return m_Fields.back();
}

void SchemaBase::AddMethod(MethodInfo&& method) { m_Methods.push_back(std::move(method)); }

// The new cast goes in front because the owner starts as the most derived type: a field with casts
// {B to A}, taken in by C, gets {C to B, B to A}.
void SchemaBase::AddInherited(const SchemaBase& base, detail::OwnerCast cast) {
  for (const FieldInfo& f : base.Fields()) {
    FieldInfo& copy = AddField(FieldInfo(f));
    copy.m_Casts.insert(copy.m_Casts.begin(), cast);
  }
  for (const MethodInfo& m : base.Methods()) {
    MethodInfo copy = m;
    copy.m_Casts.insert(copy.m_Casts.begin(), cast);
    AddMethod(std::move(copy));
  }
}

const FieldInfo* SchemaBase::FindField(std::string_view name) const {
  for (const FieldInfo& f : m_Fields)
    if (f.name == name) return &f;
  return nullptr;
}

void SchemaBase::Read(void* owner, JsonNode node, ReadContext& ctx) const {
  const std::string outer = ctx.FieldPath();
  for (const FieldInfo& f : m_Fields) {
    JsonNode value = node.Get(f.name);
    if (!value.Exists()) continue;
    ctx.SetFieldPath(outer.empty() ? f.name : outer + "." + f.name);
    const FieldLimits* outerLimits = ctx.SetLimits(&f.limits);
    if (ctx.KeepsDefaults()) {
      // What the field holds before (its default) goes back when the value cannot be read.
      const JsonOut before = f.Write(owner);
      // A nested record takes out its own fields' errors before it returns, so one bad inner field
      // does not push the count past this mark and reset the whole record.
      const size_t mark = ctx.HeldErrors();
      f.Read(owner, value, ctx);
      if (ctx.HeldErrors() > mark) {
        const std::string why = ctx.TakeHeldErrors(mark);
        f.Read(owner, before.View(), ctx);
        // Errors from reading the default back are dropped; left held, they would make an
        // enclosing field look unreadable too.
        ctx.TakeHeldErrors(mark);
        ctx.Warning(ShortText(value.Dump()) + " cannot be read (" + why + "); the default " + ShortText(before.Dump()) +
                    " is used instead");
      }
    } else {
      f.Read(owner, value, ctx);
    }
    ctx.SetLimits(outerLimits);
  }
  ctx.SetFieldPath(outer);
  if (ctx.ReportUnknownKeys()) {
    node.ForEachMember([&](std::string_view key, JsonNode) {
      // A "type" key is passed over at every depth. Other unknown keys go to the issues directly,
      // so they are errors even while defaults are kept.
      if (key == "type" || FindField(key)) return;
      ctx.Issues().Error(outer.empty() ? std::string(key) : outer + "." + std::string(key), "no such field");
    });
  }
}

JsonOut SchemaBase::Write(const void* owner) const {
  JsonOut out = JsonOut::Object();
  for (const FieldInfo& f : m_Fields) out.Set(f.name, f.Write(owner));
  return out;
}

}  // namespace Orvane::Engine
