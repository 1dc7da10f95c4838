/*
 * Pushes and turns the object's rigid body on each fixed step, adding a world-axis part and a
 * local-axis part before handing the sum to the body.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace Orvane::Engine {

void ConstantForce::OnFixedStep() {
  Rigidbody* body = Get<Rigidbody>();
  if (!body) return;
  const Transform& transform = GetTransform();
  // The local part is turned afresh each step, so it follows the object's rotation.
  body->AddForce(m_Force + transform.TransformDirection(m_RelativeForce), ForceMode::Force);
  body->AddTorque(m_Torque + transform.TransformDirection(m_RelativeTorque), ForceMode::Force);
}

void ConstantForce::Describe(Schema<ConstantForce>& s) {
  s.Field("m_Force", &ConstantForce::m_Force);
  s.Field("m_RelativeForce", &ConstantForce::m_RelativeForce);
  s.Field("m_Torque", &ConstantForce::m_Torque);
  s.Field("m_RelativeTorque", &ConstantForce::m_RelativeTorque);
}

}  // namespace Orvane::Engine
