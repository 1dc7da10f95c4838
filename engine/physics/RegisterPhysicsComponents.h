#pragma once

namespace Orvane::Engine {

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and ConstantForce with the
// component registry, so scenes can author them. Call once at start-up; calling again does nothing.
void RegisterPhysicsComponents();

}  // namespace Orvane::Engine
