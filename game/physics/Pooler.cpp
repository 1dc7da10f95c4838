#include "game/physics/Pooler.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/LevelManager.h"

namespace Orvane::Managers {

void Pooler::Pool::Describe(Engine::Schema<Pool>& s) {
  s.Field("m_ObjectToPool", &Pool::m_ObjectToPool);
  s.Field("m_PoolSize", &Pool::m_PoolSize).Max(Pooler::MAX_POOL_SIZE);
}

void Pooler::Describe(Engine::Schema<Pooler>& s) { s.Field("m_Pools", &Pooler::m_Pools); }

void Pooler::OnValidate(Engine::LoadIssues& issues) {
  for (size_t i = 0; i < m_Pools.size(); ++i) {
    const std::string field = "m_Pools[" + std::to_string(i) + "]";
    if (!m_Pools[i].m_ObjectToPool) issues.Error(field + ".m_ObjectToPool", "a pool needs the template it copies");
    if (m_Pools[i].m_PoolSize < 1) issues.Error(field + ".m_PoolSize", "a pool needs at least one copy");
  }
}

void Pooler::FillPools() {
  Engine::Transform* container = &GetTransform();
  if (LevelManager* level = LevelManager::Instance())
    if (Engine::SceneObject* pools = level->m_PoolObjectsContainer.Get()) container = &pools->GetTransform();
  for (Pool& pool : m_Pools) Fill(pool, *container);
}

void Pooler::Fill(Pool& pool, Engine::Transform& container) {
  for (const Engine::Ref<Engine::SceneObject>& copy : pool.m_PooledObjects)
    if (Engine::SceneObject* object = copy.Get()) Engine::Destroy(object);
  pool.m_PooledObjects.clear();
  pool.m_Front = 0;
  if (!pool.m_ObjectToPool) return;
  pool.m_PooledObjects.reserve(static_cast<size_t>(std::max(pool.m_PoolSize, 0)));
  // All copies are made live first and only then switched off: the engine's lists of live
  // bodies, colliders and renderers grow to the whole pool here, at load, so handing copies
  // out in play never grows them.
  for (int32_t i = 0; i < pool.m_PoolSize; ++i)
    if (Engine::SceneObject* copy = Engine::Instantiate(pool.m_ObjectToPool, &container))
      pool.m_PooledObjects.emplace_back(copy);
  for (const Engine::Ref<Engine::SceneObject>& copy : pool.m_PooledObjects) copy->SetActive(false);
  // Copies join the update lists at their first start, in play: the lists make room now.
  if (pool.m_PooledObjects.empty()) return;
  size_t hooks[Engine::UpdateLists::COUNT] = {};
  Engine::UpdateLists::CountHooks(*pool.m_PooledObjects.front(), hooks);
  if (Engine::Runtime* runtime = GetSceneObject().GetScene().GetRuntime())
    for (int list = 0; list < Engine::UpdateLists::COUNT; ++list)
      runtime->Updates().Reserve(static_cast<Engine::UpdateLists::List>(list),
                                 hooks[list] * pool.m_PooledObjects.size());
}

Engine::SceneObject* Pooler::GetPooledObject(int _index) {
  if (_index < 0 || static_cast<size_t>(_index) >= m_Pools.size()) return nullptr;
  Pool& pool = m_Pools[static_cast<size_t>(_index)];
  // Copies destroyed with their container (a level going away) are skipped.
  for (size_t tries = 0; tries < pool.m_PooledObjects.size(); ++tries) {
    Engine::SceneObject* object = pool.m_PooledObjects[pool.m_Front].Get();
    pool.m_Front = (pool.m_Front + 1) % pool.m_PooledObjects.size();
    if (!object || object->IsDestroyRequested()) continue;
    if (object->ActiveSelf()) object->SetActive(false);
    object->SetActive(true);
    return object;
  }
  return nullptr;
}

}  // namespace Orvane::Managers
