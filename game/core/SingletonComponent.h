#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/TypeName.h"

namespace Orvane::Core::Utilities {

// Base of a component that exists once per game (managers, screens), reached through
// T::Instance(). The stored reference is the current runtime's, so each game of the process
// has its own; it empties when its object is destroyed, and the next Instance() then searches
// the loaded scenes again.
template <class T>
class SingletonComponent : public Engine::Component {
 public:
  // The single T: the stored one, or else the first active T in the loaded scenes (stored).
  static T* Instance() {
    Engine::Ref<T>& instance = Stored();
    if (T* stored = instance.Get()) return stored;
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (!scenes) return nullptr;
    for (size_t i = 0; i < scenes->SceneCount(); ++i)
      if (T* found = scenes->GetSceneAt(i)->template FindFirst<T>()) {
        instance = Engine::Ref<T>(found);
        return found;
      }
    return nullptr;
  }
  // True when an instance is stored and alive; never searches.
  static bool Exists() { return static_cast<bool>(Stored()); }

  // The creation step registers the component; subclasses that override it call SetInstance().
  void OnCreate() override { SetInstance(); }

 protected:
  // Stores this object's T unless another T is stored already (then warns and returns false;
  // the newcomer is not destroyed).
  bool SetInstance() {
    Engine::Ref<T>& instance = Stored();
    T* mine = GetSceneObject().template Get<T>();
    if (T* stored = instance.Get(); stored && stored != mine) {
      Engine::Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
      return false;
    }
    instance = Engine::Ref<T>(mine);
    return true;
  }

  // The current runtime's stored T (empty while none is stored).
  static Engine::Ref<T>& Stored() { return Engine::Runtime::CurrentState<Slot>().m_Instance; }

 private:
  struct Slot {
    Engine::Ref<T> m_Instance;
  };
};

}  // namespace Orvane::Core::Utilities
