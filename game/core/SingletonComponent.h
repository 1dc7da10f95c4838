#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/TypeName.h"

namespace Orvane::Core::Utilities {

// Base of a component that exists once per game (managers, screens), reached through
// T::Instance(). The stored reference empties when its object is destroyed; the next Instance()
// then searches the loaded scenes again.
template <class T>
class SingletonComponent : public Engine::Component {
 public:
  // The single T: the stored one, or else the first active T in the loaded scenes (stored).
  static T* Instance() {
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
  static bool Exists() { return static_cast<bool>(instance); }

  // The creation step registers the component; subclasses that override it call SetInstance().
  void OnCreate() override { SetInstance(); }

 protected:
  // Stores this object's T unless another T is stored already (then warns and returns false;
  // the newcomer is not destroyed).
  bool SetInstance() {
    T* mine = GetSceneObject().template Get<T>();
    if (T* stored = instance.Get(); stored && stored != mine) {
      Engine::Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
      return false;
    }
    instance = Engine::Ref<T>(mine);
    return true;
  }

  static inline Engine::Ref<T> instance;
};

}  // namespace Orvane::Core::Utilities
