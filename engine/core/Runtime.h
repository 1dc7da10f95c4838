#pragma once

#include <memory>
#include <vector>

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

// One game instance: the scenes, the update lists, the routines and the frame order.
//
// A frame: systems' BeginFrame; scene loads and unloads advance one step; pending OnStart;
// zero or more fixed steps (OnFixedStep, systems' FixedStep, routines waiting for the fixed
// step, then OnStart of what they created); OnFrame; routines waiting for the next frame, a
// time or a condition; OnAfterFrame; Render; routines waiting for the end of the frame;
// deferred destruction; systems' EndFrame.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current() { return s_Current; }

  // Runs one frame that lasted `realDeltaTime` seconds of real time.
  void Frame(float realDeltaTime);

  SceneManager& Scenes() { return m_Scenes; }
  RoutineScheduler& Routines() { return m_Routines; }
  UpdateLists& Updates() { return m_Updates; }

  void AddSystem(RuntimeSystem* system);
  void RemoveSystem(RuntimeSystem* system);
  // The first added system of type T, or null.
  template <class T>
  T* FindSystem() const {
    for (RuntimeSystem* system : m_Systems)
      if (auto* found = dynamic_cast<T*>(system)) return found;
    return nullptr;
  }

  // Lifecycle entry points used by SceneObject, Component and the loaders.
  void CreateComponent(Component& component);
  void RefreshComponent(Component& component);
  void QueueDestroy(Object& target, float delay);
  // Runs OnDisable/OnDestroy for the object, its children and components and frees them now.
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  // Runs OnStart for every component that became live and has not started yet.
  void RunPendingStarts();
  // Whether a fixed step is running now.
  bool InFixedStep() const;

 private:
  void SetLive(Component& component, bool live);
  void ProcessDestroyQueue();
  void DisableForDestroy(SceneObject& object);
  void NotifyDestroy(SceneObject& object);

  static Runtime* s_Current;
  SceneManager m_Scenes;
  RoutineScheduler m_Routines;
  UpdateLists m_Updates;
  std::vector<RuntimeSystem*> m_Systems;
  std::vector<Ref<Component>> m_PendingStarts;
  struct PendingDestroy {
    Ref<Object> target;
    double time;
  };
  std::vector<PendingDestroy> m_DestroyQueue;
  double m_FixedAccumulator = 0.0;
};

}  // namespace Orvane::Engine
