#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Wait.h"

namespace Orvane::Engine {

namespace {
const std::string EMPTY;

Routine InvokeAfter(Component& component, std::string method, float delay) {
  // At least one frame, as a delay of 0 is still "later".
  if (delay > 0.0f)
    co_await Wait::Seconds(delay);
  else
    co_await Wait::NextFrame();
  const ComponentTypeInfo* info = component.TypeInfo();
  if (!info) co_return;
  auto it = info->methods.find(method);
  if (it != info->methods.end()) it->second(component);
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

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_Live) {
    Log::Warning("A routine could not be started on \"" + Name() + "\" (" + TypeName() +
                 "): the component is disabled or its object inactive");
    return {};
  }
  return GetRuntime()->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Runtime* runtime = GetRuntime()) runtime->Routines().Stop(handle);
}

void Component::StopRoutines() {
  if (Runtime* runtime = GetRuntime()) runtime->Routines().StopAll(this);
}

void Component::Invoke(std::string_view method, float delay) {
  if (!m_TypeInfo || !m_TypeInfo->methods.contains(std::string(method))) {
    Log::Warning("Invoke: \"" + TypeName() + "\" has no operation named \"" + std::string(method) + "\"");
    return;
  }
  RoutineHandle handle = StartRoutine(InvokeAfter(*this, std::string(method), delay));
  if (!handle.IsValid()) return;
  std::erase_if(m_Invocations, [](const Invocation& i) { return !i.handle.IsRunning(); });
  m_Invocations.push_back({std::string(method), handle});
}

void Component::CancelInvoke(std::string_view method) {
  for (auto& invocation : m_Invocations)
    if (method.empty() || invocation.method == method) StopRoutine(invocation.handle);
  std::erase_if(m_Invocations, [](const Invocation& i) { return !i.handle.IsRunning(); });
}

bool Component::IsInvoking(std::string_view method) const {
  for (auto& invocation : m_Invocations)
    if ((method.empty() || invocation.method == method) && invocation.handle.IsRunning()) return true;
  return false;
}

}  // namespace Orvane::Engine
