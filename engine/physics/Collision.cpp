/*
 * Reaches the other party's object and body through the collider that the record points to.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

SceneObject& Collision::GetSceneObject() const { return m_Other->GetSceneObject(); }

Rigidbody* Collision::GetRigidbody() const { return m_Other->AttachedRigidbody(); }

}  // namespace Orvane::Engine
