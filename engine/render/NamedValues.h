#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace Orvane::Engine {

// Values by name, in the order they were first set: a material's or property block's colours,
// floats or textures. Written in data as an object, {"_BaseColor": "#FF8800", "_Rim": 0.3}.
// Lists are short (a handful of entries), so a linear search beats any map.
template <class V>
struct NamedValues {
  std::vector<std::pair<std::string, V>> m_Items;

  const V* Find(std::string_view name) const {
    for (const auto& [key, value] : m_Items)
      if (key == name) return &value;
    return nullptr;
  }
  void Set(std::string_view name, V value) {
    for (auto& [key, existing] : m_Items)
      if (key == name) {
        existing = std::move(value);
        return;
      }
    m_Items.emplace_back(std::string(name), std::move(value));
  }
  bool Remove(std::string_view name) {
    return std::erase_if(m_Items, [name](const auto& item) { return item.first == name; }) > 0;
  }
  bool Empty() const { return m_Items.empty(); }
  size_t Size() const { return m_Items.size(); }
  friend bool operator==(const NamedValues&, const NamedValues&) = default;
};

template <class V>
struct FieldCodec<NamedValues<V>> {
  static constexpr FieldKind KIND = FieldKind::Other;
  static void Read(JsonNode node, NamedValues<V>& out, ReadContext& ctx) {
    if (!node.IsObject()) return ctx.TypeError("an object of named values", node);
    const std::string field = ctx.FieldPath();
    out.m_Items.clear();
    node.ForEachMember([&](std::string_view key, JsonNode value) {
      ctx.SetFieldPath(field + "." + std::string(key));
      V parsed{};
      FieldCodec<V>::Read(value, parsed, ctx);
      out.Set(key, std::move(parsed));
    });
    ctx.SetFieldPath(field);
  }
  static JsonOut Write(const NamedValues<V>& values) {
    JsonOut out = JsonOut::Object();
    for (const auto& [key, value] : values.m_Items) out.Set(key, FieldCodec<V>::Write(value));
    return out;
  }
};

}  // namespace Orvane::Engine
