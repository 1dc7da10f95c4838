/*
 * Walks a type's declared fields to read a record from JSON or write it back, and gives the plain
 * read context its refusals. Reading sets the path and limits in the shared context before each
 * field's reader runs, so nested records and messages build on them.
 */
#include "engine/assets/Schema.h"

#include <unordered_set>

namespace Orvane::Engine {

void ReadContext::TypeError(std::string_view expected, JsonNode got) {
  Error("expected " + std::string(expected) + ", got " + got.TypeName());
}

void ReadContext::DeferObjectRef(std::string path, std::function<void(SceneObject*)> assign) {
  Error("references to objects (\"" + path + "\") are not allowed here");
  assign(nullptr);
}

DataAsset* ReadContext::FindAsset(std::string_view name) { return nullptr; }

const Template* ReadContext::FindTemplate(std::string_view name) { return nullptr; }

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
    // Inside "m_Stats", the field "m_Speed" is reported as "m_Stats.m_Speed".
    ctx.SetFieldPath(outer.empty() ? f.name : outer + "." + f.name);
    const FieldLimits* outerLimits = ctx.SetLimits(&f.limits);
    f.read(owner, value, ctx);
    // A nested record comes through this function again with the same context, so the enclosing
    // field's limits must be back in place when it returns.
    ctx.SetLimits(outerLimits);
  }
  ctx.SetFieldPath(outer);
  if (ctx.ReportUnknownKeys()) {
    node.ForEachMember([&](std::string_view key, JsonNode) {
      if (key == "type" || FindField(key)) return;
      ctx.Issues().Error(outer.empty() ? std::string(key) : outer + "." + std::string(key), "no such field");
    });
  }
}

JsonOut SchemaBase::Write(const void* owner) const {
  JsonOut out = JsonOut::Object();
  for (const FieldInfo& f : m_Fields) out.Set(f.name, f.write(owner));
  return out;
}

}  // namespace Orvane::Engine
