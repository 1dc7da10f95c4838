#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

// A box of `m_Size` around the collider's centre, aligned with the object's axes.
class BoxCollider : public Collider {
 public:
  const Vector3& Size() const { return m_Size; }
  void SetSize(const Vector3& size);

  void OnValidate(LoadIssues& issues) override;
  static void Describe(Schema<BoxCollider>& s);

 protected:
  detail::ShapeDesc LocalShape() const override;

 private:
  Vector3 m_Size{1.0f};
};

}  // namespace Orvane::Engine
