#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

// Adds its force and torque to the rigid body of its object on every fixed step, in force mode.
class ConstantForce : public Component {
 public:
  Vector3 m_Force{0.0f};
  // In the object's local axes.
  Vector3 m_RelativeForce{0.0f};
  Vector3 m_Torque{0.0f};
  Vector3 m_RelativeTorque{0.0f};

  void OnFixedStep() override;
  static void Describe(Schema<ConstantForce>& s);
};

}  // namespace Orvane::Engine
