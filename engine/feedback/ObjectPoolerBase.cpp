/*
 * Gives poolers their common start: on waking, a pooler becomes the runtime's current one, then
 * fills its pool through a virtual call. CreateWaitingPool, which a derived pooler calls while
 * filling, sets the waiting object and its ObjectPool together, either found by name or newly
 * made.
 */
#include "engine/feedback/ObjectPoolerBase.h"

#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

void ObjectPoolerBase::Describe(Schema<ObjectPoolerBase>& s) {
  s.Field("m_MutualizeWaitingPools", &ObjectPoolerBase::m_MutualizeWaitingPools);
  s.Field("m_NestWaitingPool", &ObjectPoolerBase::m_NestWaitingPool);
}

namespace {
// One runtime's last woken pooler.
struct CurrentPooler {
  Ref<ObjectPoolerBase> m_Pooler;
};
}  // namespace

ObjectPoolerBase* ObjectPoolerBase::Current() { return Runtime::CurrentState<CurrentPooler>().m_Pooler.Get(); }

void ObjectPoolerBase::OnCreate() {
  // Set before filling, so code that runs during the fill already sees this pooler as Current().
  Runtime::CurrentState<CurrentPooler>().m_Pooler = this;
  FillObjectPool();
}

std::string ObjectPoolerBase::DetermineObjectPoolName() const { return "[ObjectPooler] " + Name(); }

void ObjectPoolerBase::CreateWaitingPool() {
  const std::string name = DetermineObjectPoolName();
  Scene& scene = GetSceneObject().GetScene();
  if (m_MutualizeWaitingPools) {
    std::vector<ObjectPool*> pools;
    scene.FindAll<ObjectPool>(pools, true);
    // The first match wins; a pool already due for destruction is passed over, as its object is
    // about to go.
    for (ObjectPool* pool : pools)
      if (pool->Name() == name && !pool->IsDestroyRequested()) {
        m_WaitingPool = &pool->GetSceneObject();
        m_ObjectPool = pool;
        return;
      }
  }
  // Reached when sharing too: the first pooler of a name makes the pool that later ones find.
  SceneObject* waiting = SceneObject::Create(name, &scene);
  m_WaitingPool = waiting;
  m_ObjectPool = waiting->AddComponent<ObjectPool>();
}

}  // namespace Orvane::Engine
