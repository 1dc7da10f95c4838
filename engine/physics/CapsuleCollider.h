#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

// The local axis a capsule runs along.
enum class CapsuleDirection : int32_t { X = 0, Y = 1, Z = 2 };

// A capsule of total length `m_Height` (caps included) along `m_Direction`. A height below
// twice the radius gives a sphere.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);
  float Height() const { return m_Height; }
  void SetHeight(float height);
  CapsuleDirection Direction() const { return m_Direction; }
  void SetDirection(CapsuleDirection direction);

  void OnValidate(LoadIssues& issues) override;
  static void Describe(Schema<CapsuleCollider>& s);

 protected:
  detail::ShapeDesc LocalShape() const override;

 private:
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  CapsuleDirection m_Direction = CapsuleDirection::Y;
};

}  // namespace Orvane::Engine
