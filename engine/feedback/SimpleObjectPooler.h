#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/feedback/ObjectPoolerBase.h"

namespace Orvane::Engine {

// A pooler of copies of one template. Hands out a copy that is inactive, and makes a new one
// when all are in use if it may grow. A copy is free again once its user deactivates it; it is
// handed out as it was left, so the user sets it up in full (position, state) before activating.
class SimpleObjectPooler : public ObjectPoolerBase {
 public:
  TemplateRef m_GameObjectToPool;
  // Copies made when the pool fills (fewer when a shared pool already holds some).
  int32_t m_PoolSize = 20;
  bool m_PoolCanExpand = true;

  static void Describe(Schema<SimpleObjectPooler>& s);

  // Without a template, nothing. Otherwise takes the waiting pool's shared list as its own
  // and makes copies until it holds m_PoolSize.
  void FillObjectPool() override;
  // A deactivated copy named "<template>-<index>", nested under the waiting pool when asked;
  // null (with a warning) without a template.
  SceneObject* AddOneObjectToThePool() override;
  // The first copy, in pool order, that is not active in the hierarchy; when none is, a new
  // one if the pool can expand, else null. The copy is handed out inactive.
  SceneObject* GetPooledGameObject() override;
  // "[SimpleObjectPooler] " + this object's name.
  std::string DetermineObjectPoolName() const override;

  const std::vector<Ref<SceneObject>>& PooledGameObjects() const { return m_PooledGameObjects; }

 private:
  std::vector<Ref<SceneObject>> m_PooledGameObjects;
};

}  // namespace Orvane::Engine
