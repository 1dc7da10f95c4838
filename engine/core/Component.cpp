#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Wait.h"

namespace Orvane::Engine {

namespace {
const std::string EMPTY;

// `call` is the type's registered operation, which lives as long as the registry.
Routine InvokeAfter(Component& component, const std::function<void(Component&)>& call, float delay) {
  // At least one frame, as a delay of 0 is still "later".
  if (delay > 0.0f)
    co_await Wait::Seconds(delay);
  else
    co_await Wait::NextFrame();
  call(component);
}
}  // namespace

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }
const std::string& Component::Name() const { return m_Owner->Name(); }
const std::string& Component::TypeName() const { return m_TypeInfo ? m_TypeInfo->name : EMPTY; }

bool Component::IsDestroyRequested() const { return m_DestroyRequested || m_Owner->IsDestroyRequested(); }

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (Runtime* runtime = GetRuntime()) runtime->RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartTagged(std::move(routine), nullptr); }

RoutineHandle Component::StartTagged(Routine routine, const void* tag) {
  if (!m_Live) {
    Log::Warning("A routine could not be started on \"" + Name() + "\" (" + TypeName() +
                 "): the component is disabled or its object inactive");
    return {};
  }
  return GetRuntime()->Routines().Start(std::move(routine), this, tag);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Runtime* runtime = GetRuntime()) runtime->Routines().Stop(handle);
}

void Component::StopRoutines() {
  if (Runtime* runtime = GetRuntime()) runtime->Routines().StopAll(this);
}

// An invocation is a routine of this component tagged with the name of its operation (the
// registry's own string), so keeping track of invocations needs no list of its own.
void Component::Invoke(std::string_view method, float delay) {
  const auto found = m_TypeInfo ? m_TypeInfo->methods.find(method) : decltype(m_TypeInfo->methods)::const_iterator();
  if (!m_TypeInfo || found == m_TypeInfo->methods.end()) {
    Log::Warning("Invoke: \"" + TypeName() + "\" has no operation named \"" + std::string(method) + "\"");
    return;
  }
  StartTagged(InvokeAfter(*this, found->second, delay), &found->first);
}

void Component::CancelInvoke(std::string_view method) {
  for (detail::RoutineTask* task = m_Routines; task;) {
    detail::RoutineTask* next = task->nextOfOwner;
    if (task->tag && (method.empty() || *static_cast<const std::string*>(task->tag) == method))
      StopRoutine({task->index, task->generation});
    task = next;
  }
}

bool Component::IsInvoking(std::string_view method) const {
  for (const detail::RoutineTask* task = m_Routines; task; task = task->nextOfOwner)
    if (task->tag && (method.empty() || *static_cast<const std::string*>(task->tag) == method)) return true;
  return false;
}

}  // namespace Orvane::Engine
