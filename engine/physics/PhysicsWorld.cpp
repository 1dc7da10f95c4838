#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine {

PhysicsWorld* PhysicsWorld::s_Current = nullptr;

PhysicsWorld::PhysicsWorld(Runtime* runtime) : m_Runtime(runtime) {
  m_Impl = std::make_unique<detail::WorldImpl>();
  if (s_Current) {
    // The colliders belong to the first world; a second one would fight it over them.
    Log::Error("A second PhysicsWorld was created while one exists; it stays idle");
    m_Runtime = nullptr;
    return;
  }
  s_Current = this;
  if (m_Runtime) m_Runtime->AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (m_Runtime && Runtime::Current() == m_Runtime) m_Runtime->RemoveSystem(this);
  if (s_Current == this) s_Current = nullptr;
  m_Impl.reset();
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  if (s_Current == this) m_Impl->Step(fixedDeltaTime);
}

void PhysicsWorld::Sync() {
  if (s_Current == this) m_Impl->Sync();
}

bool PhysicsWorld::IsDispatching() const { return m_Impl->Dispatching(); }
size_t PhysicsWorld::BodyCount() const { return m_Impl->BodyCount(); }
size_t PhysicsWorld::ColliderCount() const { return m_Impl->ColliderCount(); }
size_t PhysicsWorld::TouchingPairCount() const { return m_Impl->TouchingPairs(); }

}  // namespace Orvane::Engine
