/*
 * Makes the physics components known to the component registry, each type under a fixed name.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Orvane::Engine {

void RegisterPhysicsComponents() {
  // The string is the registered name, separate from the C++ type: renaming the class does not
  // change it.
  RegisterComponent<Rigidbody>("Rigidbody");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<CapsuleCollider>("CapsuleCollider");
  RegisterComponent<ConstantForce>("ConstantForce");
}

}  // namespace Orvane::Engine
