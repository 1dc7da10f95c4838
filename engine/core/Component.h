#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Orvane::Engine {

class SceneObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class LoadIssues;
struct ComponentTypeInfo;
class RoutineScheduler;
namespace detail {
struct RoutineTask;
}

// Which per-frame hooks a component type overrides; only those go on the update lists.
enum HookBits : uint8_t { HOOK_FIXED_STEP = 1, HOOK_FRAME = 2, HOOK_AFTER_FRAME = 4 };

// Base of everything that lives on a scene object. The engine calls the hooks below; a
// component overrides the ones it needs, in a public section (the engine inspects them).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // --- Lifecycle hooks, in the order of a component's life. ---
  // Creation step. Every object of the scene being loaded exists and references are resolved;
  // other components may not have run their own creation step yet.
  virtual void OnCreate() {}
  // The component became enabled and its object active in the hierarchy.
  virtual void OnEnable() {}
  // Once, before the first OnFixedStep/OnFrame; every component loaded with it has been created.
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  // The component or an ancestor of its object was switched off; its routines have been stopped.
  virtual void OnDisable() {}
  // Before the memory goes; OnDisable has run if the component was enabled.
  virtual void OnDestroy() {}
  // After fields are read and references resolved, before any hook: report bad data here.
  virtual void OnValidate(LoadIssues& issues) {}

  // --- Contact hooks (engine/physics, 2D ones from engine/ui), delivered after each fixed step. ---
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}

  // Whether this component only draws (a renderer): nothing but the picture reads what it
  // holds, or where its object stands. An animator skips posing objects that hold only such
  // components while nobody watches the picture (Runtime::IsPictureWatched).
  virtual bool IsOnlyDrawn() const { return false; }

  SceneObject& GetSceneObject() const { return *m_Owner; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  // Registered type name ("GateDefault"), or the empty string for unregistered types.
  const std::string& TypeName() const;
  const ComponentTypeInfo* TypeInfo() const { return m_TypeInfo; }

  bool IsEnabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the state in which hooks run.
  bool IsActiveAndEnabled() const { return m_Live; }
  bool HasStarted() const { return m_Started; }
  // Destroy() was asked for this component or its object without a delay (see SceneObject).
  bool IsDestroyRequested() const;
  uint8_t HookMask() const { return m_HookMask; }

  template <class T>
  T* Get() const;
  template <class T>
  T* FindInChildren(bool includeInactive = false) const;
  template <class T>
  T* FindInParents(bool includeInactive = false) const;

  // Runs `routine` at once up to its first wait. It ends by itself, when stopped, or when this
  // component is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines();

  // Calls the operation registered under `method` in this type's schema after `delay` seconds
  // of scaled time (at least one frame later).
  void Invoke(std::string_view method, float delay);
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method = {}) const;

  template <class T>
  static constexpr uint8_t HookMaskOf();

 private:
  // StartRoutine with a tag the routine's task keeps (Invoke's operation name).
  RoutineHandle StartTagged(Routine routine, const void* tag);

  friend class SceneObject;
  friend class UpdateLists;
  friend class ComponentLifecycle;
  friend class RoutineScheduler;
  friend class ComponentRegistry;
  friend class Runtime;
  SceneObject* m_Owner = nullptr;
  detail::RoutineTask* m_Routines = nullptr;
  const ComponentTypeInfo* m_TypeInfo = nullptr;
  uint8_t m_HookMask = 0;
  bool m_Enabled = true;
  bool m_Created = false;
  bool m_Started = false;
  bool m_Live = false;
  bool m_StartQueued = false;
  bool m_Destroyed = false;
  bool m_DestroyRequested = false;
  int32_t m_ListSlot[3] = {-1, -1, -1};
};

template <class T>
constexpr uint8_t Component::HookMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) mask |= HOOK_FIXED_STEP;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= HOOK_FRAME;
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) mask |= HOOK_AFTER_FRAME;
  return mask;
}

}  // namespace Orvane::Engine

#include "engine/core/SceneObject.h"

namespace Orvane::Engine {
template <class T>
T* Component::Get() const {
  return m_Owner->Get<T>();
}
template <class T>
T* Component::FindInChildren(bool includeInactive) const {
  return m_Owner->FindInChildren<T>(includeInactive);
}
template <class T>
T* Component::FindInParents(bool includeInactive) const {
  return m_Owner->FindInParents<T>(includeInactive);
}
}  // namespace Orvane::Engine
