#include "engine/assets/SceneEvent.h"

#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

void SceneCall::Describe(Schema<SceneCall>& s) {
  s.Field("m_Target", &SceneCall::m_Target);
  s.Field("m_Method", &SceneCall::m_Method);
}

void SceneEvent::Describe(Schema<SceneEvent>& s) { s.Field("m_Calls", &SceneEvent::m_Calls); }

void SceneEvent::Invoke() const {
  // A copy, so calls that change this list (or destroy its owner) do not pull it from under us.
  const std::vector<SceneCall> calls = m_Calls;
  for (const SceneCall& call : calls) {
    Component* target = call.m_Target.Get();
    if (!target) continue;
    const ComponentTypeInfo* info = target->TypeInfo();
    auto it = info ? info->methods.find(call.m_Method) : decltype(info->methods)::const_iterator();
    if (!info || it == info->methods.end()) {
      Log::Warning("Scene event: \"" + target->TypeName() + "\" has no operation \"" + call.m_Method + "\"");
      continue;
    }
    it->second(*target);
  }
}

}  // namespace Orvane::Engine
