#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

// A sphere around the collider's centre; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
 public:
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);

  void OnValidate(LoadIssues& issues) override;
  static void Describe(Schema<SphereCollider>& s);

 protected:
  detail::ShapeDesc LocalShape() const override;

 private:
  float m_Radius = 0.5f;
};

}  // namespace Orvane::Engine
