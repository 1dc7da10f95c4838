#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Runtime.h"

namespace Orvane::Core::Utilities {

// Base of a data asset that exists once per game (player data, remote variables), reached
// through T::Instance(): on first use every asset of the resource folder "Programming/Assets" is
// loaded into the current runtime's database and kept, and the first asset of type T is stored
// (per runtime: each game has its own player data).
template <class T>
class SingletonDataAsset : public Engine::DataAsset {
 public:
  static T* Instance() {
    Slot& slot = Engine::Runtime::CurrentState<Slot>();
    Engine::AssetDatabase& db = Engine::AssetDatabase::Get();
    // A reload of the folder (tests, a restart from scratch) makes the stored pointer stale.
    if (slot.m_Instance && slot.m_Epoch == db.Epoch()) return slot.m_Instance;
    db.EnsureLoaded();
    slot.m_Instance = db.FindFirst<T>();
    slot.m_Epoch = db.Epoch();
    return slot.m_Instance;
  }

 private:
  struct Slot {
    T* m_Instance = nullptr;
    uint64_t m_Epoch = 0;
  };
};

}  // namespace Orvane::Core::Utilities
