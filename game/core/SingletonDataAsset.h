#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"

namespace Orvane::Core::Utilities {

// Base of a data asset that exists once per game (player data, remote variables), reached
// through T::Instance(): on first use every asset of the resource folder "Programming/Assets" is
// loaded and kept, and the first asset of type T is stored.
template <class T>
class SingletonDataAsset : public Engine::DataAsset {
 public:
  static T* Instance() {
    Engine::AssetDatabase& db = Engine::AssetDatabase::Get();
    // A reload of the folder (tests, a restart from scratch) makes the stored pointer stale.
    if (_instance && s_Epoch == db.Epoch()) return _instance;
    db.EnsureLoaded();
    _instance = db.FindFirst<T>();
    s_Epoch = db.Epoch();
    return _instance;
  }

 protected:
  static inline T* _instance = nullptr;
  static inline uint64_t s_Epoch = 0;
};

}  // namespace Orvane::Core::Utilities
