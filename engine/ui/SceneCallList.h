#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneEvent.h"
#include "engine/assets/Schema.h"

namespace Orvane::Engine {

class LoadIssues;

// Operations wired in scene data, called in order: a field such as a button's m_OnClick is
// written as [{"m_Target": {"ref": "Shop/Panel", "component": "ShopScreen"}, "m_Method": "Open"}],
// each call an operation registered by name in the target type's schema (as animation events
// and delayed calls use them).
class SceneCallList {
 public:
  std::vector<SceneCall> m_Calls;

  // At load: drops each call whose target is missing or whose type has no such operation, with
  // one warning each naming the file, the object, the field and the operation; the scene still
  // loads.
  void Validate(const LoadIssues& issues, std::string_view field);
  // Calls each operation in order; a target gone since is skipped.
  void Invoke() const;
  void Add(Component& target, std::string method);
  bool Empty() const { return m_Calls.empty(); }
};

template <>
struct FieldCodec<SceneCallList> {
  static constexpr FieldKind KIND = FieldKind::List;
  static void Read(JsonNode node, SceneCallList& out, ReadContext& ctx) {
    FieldCodec<std::vector<SceneCall>>::Read(node, out.m_Calls, ctx);
  }
  static JsonOut Write(const SceneCallList& value) { return FieldCodec<std::vector<SceneCall>>::Write(value.m_Calls); }
};

}  // namespace Orvane::Engine
