/*
 * Serves deactivated copies of one template from a list. FillObjectPool takes over the waiting
 * pool's shared list and tops it up through AddOneObjectToThePool, which is also how
 * GetPooledGameObject grows the pool on demand. A new copy is entered both in this pooler's list
 * and in the shared one, so a later fill from that waiting pool counts it too.
 */
#include "game/physics/ObjectPooler.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/ObjectPool.h"
#include "game/physics/Pooler.h"

namespace Orvane::Plugins::Pool {

void ObjectPooler::Describe(Engine::Schema<ObjectPooler>& s) {
  s.Inherit<Engine::ObjectPoolerBase>();
  s.Field("GameObjectToPool", &ObjectPooler::GameObjectToPool);
  s.Field("m_PoolParent", &ObjectPooler::m_PoolParent);
  s.Field("PoolSize", &ObjectPooler::PoolSize).Range(0, Managers::Pooler::MAX_POOL_SIZE);
  s.Field("PoolCanExpand", &ObjectPooler::PoolCanExpand);
}

std::string ObjectPooler::DetermineObjectPoolName() const { return "[SimpleObjectPooler] " + Name(); }

void ObjectPooler::FillObjectPool() {
  if (!GameObjectToPool) return;
  CreateWaitingPool();
  _pooledGameObjects.clear();
  int32_t toMake = PoolSize;
  if (Engine::ObjectPool* pool = Pool()) {
    // Copies destroyed since are no longer the pool's.
    std::erase_if(pool->m_PooledGameObjects, [](const Engine::Ref<Engine::SceneObject>& o) { return o.IsEmpty(); });
    _pooledGameObjects = pool->m_PooledGameObjects;
    if (Engine::SceneObject* parent = m_PoolParent.Get()) WaitingPool()->SetParent(parent);
    // With a PoolSize of 20 and 15 copies taken over, 5 are made; with 25 taken over the result is
    // -5 and the loop makes none.
    toMake -= static_cast<int32_t>(_pooledGameObjects.size());
  }
  for (int32_t i = 0; i < toMake; ++i)
    if (!AddOneObjectToThePool()) break;
}

Engine::SceneObject* ObjectPooler::AddOneObjectToThePool() {
  if (!GameObjectToPool) {
    Engine::Log::Warning("The " + Name() + " ObjectPooler doesn't have any GameObjectToPool defined.");
    return nullptr;
  }
  if (!Pool()) CreateWaitingPool();
  Engine::SceneObject* waiting = WaitingPool();
  // Made under the waiting pool in any case, so the copy lands in this pooler's scene.
  Engine::SceneObject* copy = Engine::Instantiate(GameObjectToPool, waiting ? &waiting->GetTransform() : nullptr);
  if (!copy) return nullptr;
  copy->SetActive(false);
  if (!m_NestWaitingPool) copy->SetParent(nullptr);
  copy->SetName(GameObjectToPool.Name() + "-" + std::to_string(_pooledGameObjects.size()));
  _pooledGameObjects.emplace_back(copy);
  if (Engine::ObjectPool* pool = Pool()) pool->m_PooledGameObjects.emplace_back(copy);
  return copy;
}

Engine::SceneObject* ObjectPooler::GetPooledGameObject() {
  // Nothing marks a copy as handed out, so the user must activate it: two calls without that
  // return the same object. A copy switched on under an inactive parent still counts as free.
  for (const Engine::Ref<Engine::SceneObject>& ref : _pooledGameObjects)
    if (Engine::SceneObject* object = ref.Get(); object && !object->ActiveInHierarchy()) return object;
  return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

}  // namespace Orvane::Plugins::Pool
