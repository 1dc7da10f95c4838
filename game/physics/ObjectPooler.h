#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/feedback/ObjectPoolerBase.h"

namespace Orvane::Plugins::Pool {

// A growable pool of one kind of object (the reward animator's flying coins): hands out a copy
// that is not in use, and makes a new one when all are, if it may grow. A copy is handed out
// inactive and free again once its user deactivates it.
class ObjectPooler : public Engine::ObjectPoolerBase {
 public:
  Engine::TemplateRef GameObjectToPool;
  // Where the waiting pool is moved (it stays at the scene's root when unset).
  Engine::Ref<Engine::SceneObject> m_PoolParent;
  int32_t PoolSize = 20;
  bool PoolCanExpand = true;

  static void Describe(Engine::Schema<ObjectPooler>& s);

  // Without a template, nothing. Otherwise takes the waiting pool's shared list as its own,
  // moves the waiting pool under m_PoolParent and makes copies until it holds PoolSize.
  void FillObjectPool() override;
  // A deactivated copy named "<template>-<n>" (n counting this pooler's copies from 0), nested
  // under the waiting pool when asked; null with a warning without a template.
  Engine::SceneObject* AddOneObjectToThePool() override;
  // The first copy, in list order, that is not active in the hierarchy; else a new one when
  // the pool can expand, else null.
  Engine::SceneObject* GetPooledGameObject() override;
  // "[SimpleObjectPooler] " + this object's name.
  std::string DetermineObjectPoolName() const override;

  const std::vector<Engine::Ref<Engine::SceneObject>>& PooledGameObjects() const { return _pooledGameObjects; }

 private:
  std::vector<Engine::Ref<Engine::SceneObject>> _pooledGameObjects;
};

}  // namespace Orvane::Plugins::Pool
