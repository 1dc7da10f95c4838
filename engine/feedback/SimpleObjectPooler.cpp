/*
 * Keeps inactive copies of a template ready and hands out the first free one. Filling gets the
 * waiting pool, takes over the copies listed there and makes the rest; a request scans this
 * pooler's own list and may add a copy. New copies go into both this list and the ObjectPool's
 * shared one.
 */
#include "engine/feedback/SimpleObjectPooler.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

void SimpleObjectPooler::Describe(Schema<SimpleObjectPooler>& s) {
  s.Inherit<ObjectPoolerBase>();
  s.Field("m_GameObjectToPool", &SimpleObjectPooler::m_GameObjectToPool);
  s.Field("m_PoolSize", &SimpleObjectPooler::m_PoolSize).Min(0);
  s.Field("m_PoolCanExpand", &SimpleObjectPooler::m_PoolCanExpand);
}

std::string SimpleObjectPooler::DetermineObjectPoolName() const { return "[SimpleObjectPooler] " + Name(); }

void SimpleObjectPooler::FillObjectPool() {
  if (!m_GameObjectToPool) return;
  CreateWaitingPool();
  m_PooledGameObjects.clear();
  int32_t toMake = m_PoolSize;
  if (ObjectPool* pool = Pool()) {
    // Copies that were destroyed since are no longer the pool's.
    std::erase_if(pool->m_PooledGameObjects, [](const Ref<SceneObject>& o) { return o.IsEmpty(); });
    // A copy of the list, so copies another pooler adds to the shared pool later are not seen here
    // until the next fill.
    m_PooledGameObjects = pool->m_PooledGameObjects;
    // With a size of 20 and 12 copies present, 8 are made; with 25 present the result is -5 and
    // the loop makes none.
    toMake -= static_cast<int32_t>(m_PooledGameObjects.size());
  }
  for (int32_t i = 0; i < toMake; ++i)
    if (!AddOneObjectToThePool()) break;
}

SceneObject* SimpleObjectPooler::AddOneObjectToThePool() {
  if (!m_GameObjectToPool) {
    Log::Warning("The " + Name() + " SimpleObjectPooler doesn't have any m_GameObjectToPool defined.");
    return nullptr;
  }
  // Lets a copy be added before any fill has made the waiting pool.
  if (!Pool()) CreateWaitingPool();
  SceneObject* waiting = WaitingPool();
  // Made under the waiting pool in any case, so the copy lands in this pooler's scene.
  SceneObject* copy = Instantiate(m_GameObjectToPool, waiting ? &waiting->GetTransform() : nullptr);
  if (!copy) return nullptr;
  copy->SetActive(false);
  if (!m_NestWaitingPool) copy->SetParent(nullptr);
  // The index is the list's size before the copy joins it, so the first copy in an empty list ends
  // in "-0".
  copy->SetName(m_GameObjectToPool.Name() + "-" + std::to_string(m_PooledGameObjects.size()));
  m_PooledGameObjects.emplace_back(copy);
  if (ObjectPool* pool = Pool()) pool->m_PooledGameObjects.emplace_back(copy);
  return copy;
}

SceneObject* SimpleObjectPooler::GetPooledGameObject() {
  // Destroyed copies read as null and are skipped. Nothing marks a copy as taken except being
  // active, so a caller must activate it before asking again or it gets the same one.
  for (const Ref<SceneObject>& ref : m_PooledGameObjects)
    if (SceneObject* object = ref.Get(); object && !object->ActiveInHierarchy()) return object;
  return m_PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

}  // namespace Orvane::Engine
