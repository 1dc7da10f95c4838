#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Managers {

// Fixed rings of pooled copies, one ring per kind of object (bullets, soldiers). A ring never
// grows and never runs dry: it always hands out its least recently handed-out copy, even one
// that is still in use, whose user must cope (a bullet is simply fired again from the new
// muzzle).
class Pooler : public Engine::Component {
 public:
  // The most copies one pool makes: more than any level fires, throws or spawns at once, few
  // enough that a level's data cannot make its load take minutes.
  static constexpr int32_t MAX_POOL_SIZE = 8192;

  struct Pool {
    // The ring, oldest hand-out first from m_Front on; made when the pooler wakes, not data.
    std::vector<Engine::Ref<Engine::SceneObject>> m_PooledObjects;
    Engine::TemplateRef m_ObjectToPool;
    int32_t m_PoolSize = 1;
    size_t m_Front = 0;

    static void Describe(Engine::Schema<Pool>& s);
  };

  std::vector<Pool> m_Pools;

  // FillPools, once the objects of the pooler's file exist.
  void OnCreate() override { FillPools(); }
  // Every pool, in order, makes its m_PoolSize copies under the level manager's pool container
  // (this object when there is none), each deactivated; copies made before are destroyed. For a
  // pooler set up in code.
  void FillPools();
  // Each pool needs a template and at least one copy.
  void OnValidate(Engine::LoadIssues& issues) override;

  // The copy at the front of pool `_index`, active, moved to the back of the ring; null for an
  // index outside the pools or a ring whose copies are gone. A copy still in use is switched
  // off and on again, so its components start over as for a fresh hand-out.
  Engine::SceneObject* GetPooledObject(int _index);
  size_t PoolCount() const { return m_Pools.size(); }

  static void Describe(Engine::Schema<Pooler>& s);

 private:
  void Fill(Pool& pool, Engine::Transform& container);
};

}  // namespace Orvane::Managers
