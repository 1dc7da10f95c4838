#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

class Camera;
class MeshRenderer;
class TextLabel;

// One camera's view of the world as it stands, to find where many things fall on its target
// cheaply: the matrices are taken once, then each box costs eight corner projections. Screen
// coordinates are Camera's (pixels of the whole target, origin bottom-left); a depth is the
// distance in front of the lens along its axis. Pure arithmetic: it works without a renderer.
class ScreenProjector {
 public:
  // The part of the target a box covers and how far from the lens it reaches.
  struct Box {
    Vector2 m_Min{0.0f};
    Vector2 m_Max{0.0f};
    float m_Near = 0.0f;
    float m_Far = 0.0f;
    // Some of it lies in front of the lens (the other fields mean nothing otherwise).
    bool m_Visible = false;

    float MidDepth() const { return 0.5f * (m_Near + m_Far); }
    bool Overlaps(const Box& other) const {
      return m_Visible && other.m_Visible && m_Min.x < other.m_Max.x && other.m_Min.x < m_Max.x &&
             m_Min.y < other.m_Max.y && other.m_Min.y < m_Max.y;
    }
    // Grows to hold `other` too.
    void Add(const Box& other);
  };

  explicit ScreenProjector(const Camera& camera);

  // A box of half-size `extents` round `center`, both in the space that `localToWorld` maps to
  // the world. A box reaching behind the lens covers the whole target from depth 0.
  Box Project(const Matrix4& localToWorld, const Vector3& center, const Vector3& extents) const;
  // The renderer's mesh bounds at its pose; not visible without a mesh.
  Box Project(MeshRenderer& renderer) const;
  // A square round the label's centre as wide as its text (about), facing the lens.
  Box Project(const TextLabel& label) const;
  float Depth(const Vector3& world) const { return glm::dot(world - m_Position, m_Forward); }
  // The whole target.
  Vector2 TargetSize() const { return m_Size; }

 private:
  Matrix4 m_ViewProjection{1.0f};
  Vector4 m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
  Vector2 m_Size{1.0f};
  Vector2 m_PixelsPerUnit{1.0f};
  Vector3 m_Position{0.0f};
  Vector3 m_Forward{0.0f, 0.0f, 1.0f};
};

}  // namespace Orvane::Engine
