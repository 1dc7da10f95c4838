/*
 * Spawns a copy of a template on each play, taken from a pool or newly instantiated.
 * CustomInitialization may build the pool and keep it in m_ObjectPool; CustomPlayFeedback chooses
 * its route by whether that reference is alive, not by VfxCreateObjectPool. Both routes use Place,
 * which gets its values from GetPosition and GetRotation, and both end by storing the copy and
 * invoking OnSpawn.
 */
#include "game/feedbacks/OrvaneFeedbackInstantiateObject.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/SimpleObjectPooler.h"

namespace Orvane::Feedbacks {

using Engine::Vector3;

void OrvaneFeedbackInstantiateObject::Describe(Engine::Schema<OrvaneFeedbackInstantiateObject>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("GameObjectToInstantiate", &OrvaneFeedbackInstantiateObject::GameObjectToInstantiate);
  s.Field("m_Parent", &OrvaneFeedbackInstantiateObject::m_Parent);
  s.Field("PositionMode", &OrvaneFeedbackInstantiateObject::PositionMode);
  s.Field("m_RotationMode", &OrvaneFeedbackInstantiateObject::m_RotationMode);
  s.Field("TargetTransform", &OrvaneFeedbackInstantiateObject::TargetTransform);
  s.Field("TargetPosition", &OrvaneFeedbackInstantiateObject::TargetPosition);
  s.Field("m_TargetRotation", &OrvaneFeedbackInstantiateObject::m_TargetRotation);
  s.Field("VfxPositionOffset", &OrvaneFeedbackInstantiateObject::VfxPositionOffset);
  s.Field("VfxCreateObjectPool", &OrvaneFeedbackInstantiateObject::VfxCreateObjectPool);
  s.Field("VfxObjectPoolSize", &OrvaneFeedbackInstantiateObject::VfxObjectPoolSize).Range(0, 256, 1);
  s.Field("m_MutualizeWaitingPools", &OrvaneFeedbackInstantiateObject::m_MutualizeWaitingPools);
  s.Field("m_PoolName", &OrvaneFeedbackInstantiateObject::m_PoolName);
  s.Field("m_NestWaitingPool", &OrvaneFeedbackInstantiateObject::m_NestWaitingPool);
}

Engine::SimpleObjectPooler* OrvaneFeedbackInstantiateObject::ObjectPool() const { return m_ObjectPool.Get(); }

void OrvaneFeedbackInstantiateObject::CustomInitialization(Engine::SceneObject* owner) {
  if (!m_Active || !VfxCreateObjectPool) return;
  // Initialising again replaces the earlier pool. Its copies are destroyed one by one, so the
  // clean-up does not depend on their being children of the pool's object.
  if (Engine::SimpleObjectPooler* old = m_ObjectPool.Get()) {
    for (const auto& copy : old->PooledGameObjects())
      if (Engine::SceneObject* object = copy.Get()) Engine::Destroy(object);
    Engine::Destroy(&old->GetSceneObject());
  }
  if (m_PoolName.empty()) m_PoolName = "FeedbackObjectPool";
  Engine::SceneObject* holder = Engine::SceneObject::Create(m_PoolName, &GetSceneObject().GetScene());
  if (!holder) return;
  // Added first with its defaults (no template: it makes nothing), then filled for real.
  auto* pooler = holder->AddComponent<Engine::SimpleObjectPooler>();
  pooler->m_GameObjectToPool = GameObjectToInstantiate;
  pooler->m_PoolSize = VfxObjectPoolSize;
  // Keeps the pool at its set size: with 5 copies all still active, a sixth play gets null.
  pooler->m_PoolCanExpand = false;
  pooler->m_MutualizeWaitingPools = m_MutualizeWaitingPools;
  pooler->m_NestWaitingPool = m_NestWaitingPool;
  pooler->FillObjectPool();
  m_ObjectPool = pooler;
}

void OrvaneFeedbackInstantiateObject::CustomPlayFeedback(const Vector3& position, float intensity) {
  if (!GameObjectToInstantiate) return;
  Engine::SceneObject* spawned = nullptr;
  if (Engine::SimpleObjectPooler* pool = m_ObjectPool.Get()) {
    spawned = pool->GetPooledGameObject();
    if (spawned) {
      // Placed while still inactive, so whatever starts on activation starts at the new place and
      // not where the copy was last used.
      Place(*spawned, position);
      spawned->SetActive(true);
    }
  } else {
    Engine::SceneObject* parent = m_Parent.Get();
    spawned = Engine::Instantiate(GameObjectToInstantiate, parent ? &parent->GetTransform() : nullptr);
    if (spawned) Place(*spawned, position);
  }
  // Stored before the callbacks run, so a listener calling LastSpawned gets this play's copy. A
  // play that found none free resets it to null.
  m_NewGameObject = spawned;
  OnSpawn.Invoke(spawned);
}

void OrvaneFeedbackInstantiateObject::Place(Engine::SceneObject& object, const Vector3& position) const {
  Engine::Transform& transform = object.GetTransform();
  transform.SetPosition(GetPosition(position));
  // On top of the turn it has: a reused copy turns further on each reuse.
  transform.SetRotation(transform.Rotation() * Engine::Math::Euler(GetRotation(m_TargetRotation)));
}

// A missing TargetTransform or m_Parent falls back to the world origin, and Script keeps the
// caller's position. The offset is added along world axes, not turned with the reference: a target
// at (2, 0, 5) with offset (0, 1, 0) gives (2, 1, 5).
Vector3 OrvaneFeedbackInstantiateObject::GetPosition(const Vector3& position) const {
  Vector3 base = position;
  switch (PositionMode) {
    case PositionModes::FeedbackPosition:
      base = GetSceneObject().GetTransform().Position();
      break;
    case PositionModes::Transform:
      base = TargetTransform.Get() ? TargetTransform.Get()->GetTransform().Position() : Vector3(0.0f);
      break;
    case PositionModes::WorldPosition:
      base = TargetPosition;
      break;
    case PositionModes::LocalPosition:
      base = m_Parent.Get() ? m_Parent.Get()->GetTransform().Position() : Vector3(0.0f);
      break;
    case PositionModes::Script:
      break;
  }
  return base + VfxPositionOffset;
}

// Gives Euler degrees, which Place then applies on top of the copy's present turn. Only the Script
// mode, or a value outside the list, uses the argument; WorldPosition and LocalPosition read
// m_TargetRotation directly.
Vector3 OrvaneFeedbackInstantiateObject::GetRotation(const Vector3& rotation) const {
  switch (m_RotationMode) {
    case RotationModes::FeedbackPosition:
      return GetSceneObject().GetTransform().EulerAngles();
    case RotationModes::Transform:
      return TargetTransform.Get() ? TargetTransform.Get()->GetTransform().EulerAngles() : Vector3(0.0f);
    case RotationModes::WorldPosition:
      return m_TargetRotation;
    case RotationModes::LocalPosition:
      // The angles are added axis by axis: a parent at 90 about y with a target of 45 gives 135.
      // Without a parent only m_TargetRotation remains.
      return (m_Parent.Get() ? m_Parent.Get()->GetTransform().EulerAngles() : Vector3(0.0f)) + m_TargetRotation;
    case RotationModes::Script:
      break;
  }
  return rotation;
}

}  // namespace Orvane::Feedbacks
