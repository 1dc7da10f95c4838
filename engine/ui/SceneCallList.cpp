/*
 * Finds operations by name in the target type's method table and runs them. Validate removes calls
 * that cannot be resolved, while Invoke looks each name up again, because a target may have gone
 * since and Add takes a call without checking it.
 */
#include "engine/ui/SceneCallList.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"

namespace Orvane::Engine {

namespace {
// The result points into the type's own table; it is null when the type has no info or does not
// know the name.
const std::function<void(Component&)>* FindOperation(const Component& target, const std::string& method) {
  const ComponentTypeInfo* info = target.TypeInfo();
  if (!info) return nullptr;
  auto it = info->methods.find(method);
  return it == info->methods.end() ? nullptr : &it->second;
}
}  // namespace

void SceneCallList::Validate(const LoadIssues& issues, std::string_view field) {
  for (size_t i = 0; i < m_Calls.size();) {
    const SceneCall& call = m_Calls[i];
    const Component* target = call.m_Target.Get();
    std::string problem;
    if (!target)
      problem = "has no target";
    else if (!FindOperation(*target, call.m_Method))
      problem = "\"" + target->TypeName() + "\" has no operation \"" + call.m_Method + "\"";
    if (problem.empty()) {
      ++i;
      continue;
    }
    Log::Warning(issues.File() + ": object \"" + issues.Object() + "\": " + std::string(field) + "[" +
                 std::to_string(i) + "]: " + problem + "; that call is left out");
    // The index stays where it is, since the next call moves into this slot.
    m_Calls.erase(m_Calls.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The size is read again on each pass, so a call added by an operation runs before Invoke returns.
void SceneCallList::Invoke() const {
  // By index: a call may add to the list it is in.
  for (size_t i = 0; i < m_Calls.size(); ++i) {
    Component* target = m_Calls[i].m_Target.Get();
    if (!target) continue;
    if (const auto* operation = FindOperation(*target, m_Calls[i].m_Method))
      (*operation)(*target);
    else
      Log::Warning("Interface call: \"" + target->TypeName() + "\" has no operation \"" + m_Calls[i].m_Method + "\"");
  }
}

void SceneCallList::Add(Component& target, std::string method) {
  m_Calls.push_back({Ref<Component>(&target), std::move(method)});
}

}  // namespace Orvane::Engine
