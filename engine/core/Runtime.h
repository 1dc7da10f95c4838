#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UpdateLists.h"

namespace Orvane::Engine {

class Component;
class SceneObject;

// A module that takes part in the frame (input, physics, rendering). Called in the order the
// systems were added.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  // Start of the frame, before any hook: poll devices.
  virtual void BeginFrame() {}
  // After every component's OnFixedStep of one fixed step: step the simulation, deliver contacts.
  virtual void FixedStep(float fixedDeltaTime) {}
  // After OnAfterFrame: draw.
  virtual void Render() {}
  // After deferred destruction, last thing of the frame.
  virtual void EndFrame() {}
};

namespace detail {
// Numbers the module state types once per process (a type registry, not state).
size_t NextRuntimeStateSlot();
template <class T>
size_t RuntimeStateSlot() {
  static const size_t slot = NextRuntimeStateSlot();
  return slot;
}
struct RuntimeStateBase {
  virtual ~RuntimeStateBase() = default;
};
template <class T>
struct RuntimeStateHolder final : RuntimeStateBase {
  T value;
};
}  // namespace detail

// One game instance: its objects' table, its clock and random generator, the scenes, the update
// lists, the routines, the frame order, and the per-runtime state of the modules (the layer
// names, input, render lists, the data assets, the physics settings, the services' remote
// configuration, analytics, data folder and application state; see State<T>). Several can live
// in one process; what they share is read-only (type registries, parsed templates, meshes).
//
// The static facades (Time, Ref<T>::Get, SceneManager::Current, Random, Touch, Screen,
// Application, RemoteConfig, Analytics, PersistentData, Physics' settings, AssetDatabase::Get,
// MeshRenderer::AllEnabled ...) read the runtime current on the calling thread.
// A new runtime makes itself current; Frame makes its runtime current while it runs (and puts
// back the one current before); Scope and MakeCurrent switch for set-up code and tests. Hooks
// always run with their own runtime current: the lifecycle entry points below switch to it.
//
// A frame: systems' BeginFrame; scene loads and unloads advance one step; pending OnStart;
// zero or more fixed steps (OnFixedStep, systems' FixedStep, routines waiting for the fixed
// step, then OnStart of what they created); OnFrame; routines waiting for the next frame, a
// time or a condition; OnAfterFrame; Render; routines waiting for the end of the frame;
// deferred destruction; systems' EndFrame.
class Runtime {
 public:
  // Becomes the current runtime of this thread; its random generator starts as a copy of the
  // thread's own (see Random).
  Runtime();
  // Tears its scenes and state down with itself current; then no runtime is current if it
  // was, else the one that was stays current.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime current on this thread, or null.
  static Runtime* Current() { return s_Current; }
  // Makes this runtime current on this thread until another is.
  void MakeCurrent() { SetCurrent(this); }
  // Leaves no runtime current on this thread: facades read their detached defaults.
  static void ClearCurrent() { SetCurrent(nullptr); }

  // Makes a runtime current for the scope's life, then puts back the one current before (which
  // must still exist). Only a compare when the runtime is current already.
  class Scope {
   public:
    explicit Scope(Runtime& runtime) : m_Previous(s_Current) {
      if (m_Previous != &runtime) SetCurrent(&runtime);
    }
    ~Scope() {
      if (s_Current != m_Previous) SetCurrent(m_Previous);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* m_Previous;
  };

  // Runs one frame that lasted `realDeltaTime` seconds of real time, with this runtime current.
  void Frame(float realDeltaTime);

  SceneManager& Scenes() { return m_Scenes; }
  RoutineScheduler& Routines() { return m_Routines; }
  UpdateLists& Updates() { return m_Updates; }
  ObjectTable& Objects() { return m_Objects; }
  Clock& GetClock() { return m_Clock; }
  const Clock& GetClock() const { return m_Clock; }

  // This runtime's one T, the state a module above core keeps per runtime (engine/input's
  // fingers and keys, engine/render's enabled lists, engine/services' configuration, reports,
  // data folder and quit state, engine/assets' data assets): made on first use, destroyed with
  // the runtime after its scenes.
  template <class T>
  T& State();
  // The current runtime's T; outside any runtime, a T of the calling thread's own.
  template <class T>
  static T& CurrentState();

  void AddSystem(RuntimeSystem* system);
  void RemoveSystem(RuntimeSystem* system);
  // The first added system of type T, or null.
  template <class T>
  T* FindSystem() const {
    for (RuntimeSystem* system : m_Systems)
      if (auto* found = dynamic_cast<T*>(system)) return found;
    return nullptr;
  }

  // Lifecycle entry points used by SceneObject, Component and the loaders (for objects of this
  // runtime; SceneObject and Component pick their own). Hooks run with this runtime current.
  void CreateComponent(Component& component);
  void RefreshComponent(Component& component);
  void QueueDestroy(Object& target, float delay);
  // Runs OnDisable/OnDestroy for the object, its children and components and frees them now.
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  // After `object`'s activity in the hierarchy may have changed (SetActive, SetParent): brings it
  // and everything below it up to date and runs the enable and disable hooks that are due.
  void RefreshHierarchy(SceneObject& object);
  // Runs OnStart for every component that became live and has not started yet.
  void RunPendingStarts();
  // Whether a fixed step is running now.
  bool InFixedStep() const;

  // Whether anything will look at this runtime's picture. True unless the program says no one
  // will (a run with no window and no screenshot): work that only the picture reads (particles,
  // poses of what is only drawn) may then be skipped, the simulation left exactly as it is.
  // Tests that look at visual state headless keep the default.
  bool IsPictureWatched() const { return m_PictureWatched; }
  void SetPictureWatched(bool watched) { m_PictureWatched = watched; }
  // The current runtime's (true outside any runtime).
  static bool CurrentPictureWatched() { return !s_Current || s_Current->m_PictureWatched; }

 private:
  friend class Random;
  static void SetCurrent(Runtime* runtime);
  double GameTimeD() const { return m_Clock.m_InFixedStep ? m_Clock.m_FixedTime : m_Clock.m_GameTime; }
  void SetLive(Component& component, bool live);
  void ProcessDestroyQueue();
  void DisableForDestroy(SceneObject& object);
  void NotifyDestroy(SceneObject& object);

  static inline constinit thread_local Runtime* s_Current = nullptr;
  bool m_PictureWatched = true;
  // First member: every object of the runtime has gone before it does.
  ObjectTable m_Objects{this};
  Clock m_Clock;
  uint64_t m_RandomState;
  SceneManager m_Scenes{this};
  RoutineScheduler m_Routines{*this};
  UpdateLists m_Updates;
  std::vector<std::unique_ptr<detail::RuntimeStateBase>> m_States;
  std::vector<RuntimeSystem*> m_Systems;
  std::vector<Ref<Component>> m_PendingStarts;
  struct PendingDestroy {
    Ref<Object> target;
    double time;
  };
  std::vector<PendingDestroy> m_DestroyQueue;
  // Kept scratch lists, so activating, deactivating and destroying in play allocate nothing.
  // The activation list is a stack: hooks it calls may refresh further objects on top of it.
  std::vector<Ref<Component>> m_ActivationScratch;
  std::vector<PendingDestroy> m_DueScratch;
  double m_FixedAccumulator = 0.0;
};

template <class T>
T& Runtime::State() {
  const size_t slot = detail::RuntimeStateSlot<T>();
  if (slot >= m_States.size()) m_States.resize(slot + 1);
  std::unique_ptr<detail::RuntimeStateBase>& state = m_States[slot];
  if (!state) state = std::make_unique<detail::RuntimeStateHolder<T>>();
  return static_cast<detail::RuntimeStateHolder<T>&>(*state).value;
}

template <class T>
T& Runtime::CurrentState() {
  if (Runtime* runtime = s_Current) return runtime->State<T>();
  static thread_local T detached;
  return detached;
}

}  // namespace Orvane::Engine
