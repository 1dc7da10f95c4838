#include "engine/physics/PhysicsWorld.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Orvane::Engine {

PhysicsWorld::PhysicsWorld(Runtime* runtime) : m_Runtime(runtime) {
  if (!m_Runtime) {
    m_Impl = std::make_unique<detail::WorldImpl>();
    Log::Error("A PhysicsWorld was created without a runtime; it stays idle");
    return;
  }
  // The world starts from its own runtime's settings, whichever runtime is current.
  Runtime::Scope scope(*m_Runtime);
  m_Impl = std::make_unique<detail::WorldImpl>();
  if (Of(m_Runtime)) {
    // The runtime's colliders belong to its first world; a second one would fight it over them.
    Log::Error("A second PhysicsWorld was created for a runtime that has one; it stays idle");
    m_Runtime = nullptr;
    return;
  }
  m_Runtime->AddSystem(this);
  // What the runtime's scenes hold already joins now; what is enabled later joins by itself.
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  SceneManager& scenes = m_Runtime->Scenes();
  for (size_t i = 0; i < scenes.SceneCount(); ++i) {
    scenes.GetSceneAt(i)->FindAll(bodies);
    scenes.GetSceneAt(i)->FindAll(colliders);
  }
  for (Rigidbody* body : bodies)
    if (body->IsActiveAndEnabled()) m_Impl->Join(*body);
  for (Collider* collider : colliders)
    if (collider->IsActiveAndEnabled()) m_Impl->Join(*collider);
}

PhysicsWorld::~PhysicsWorld() {
  // An idle world never added itself, so it has nothing to remove. The runtime lets go of the
  // system before the implementation behind it is destroyed.
  if (m_Runtime) m_Runtime->RemoveSystem(this);
  m_Impl.reset();
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  if (m_Runtime) m_Impl->Step(fixedDeltaTime);
}

void PhysicsWorld::Sync() {
  if (!m_Runtime) return;
  // The settings the sync picks up are its runtime's.
  Runtime::Scope scope(*m_Runtime);
  m_Impl->Sync();
}

void PhysicsWorld::Join(Collider& collider) {
  if (m_Runtime) m_Impl->Join(collider);
}

void PhysicsWorld::Join(Rigidbody& body) {
  if (m_Runtime) m_Impl->Join(body);
}

bool PhysicsWorld::IsDispatching() const { return m_Impl->Dispatching(); }
size_t PhysicsWorld::BodyCount() const { return m_Impl->BodyCount(); }
size_t PhysicsWorld::ColliderCount() const { return m_Impl->ColliderCount(); }
size_t PhysicsWorld::TouchingPairCount() const { return m_Impl->TouchingPairs(); }

}  // namespace Orvane::Engine
