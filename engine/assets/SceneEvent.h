#pragma once

#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

// One call wired in scene data: an operation, by its registered name, on a component.
struct SceneCall {
  Ref<Component> m_Target;
  std::string m_Method;
  static void Describe(Schema<SceneCall>& s);
};

// A list of calls wired in scene data ({"m_Calls": [{"m_Target": {"ref": ...}, "m_Method": "Open"}]}),
// run in order. A call whose target is gone, or whose operation the target's type does not
// have, is skipped with a warning.
struct SceneEvent {
  std::vector<SceneCall> m_Calls;
  void Invoke() const;
  bool Empty() const { return m_Calls.empty(); }
  static void Describe(Schema<SceneEvent>& s);
};

}  // namespace Orvane::Engine
