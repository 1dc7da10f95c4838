#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace Orvane::Engine {

// A rectangle that takes part in 2D trigger notifications: the object's interface rectangle
// (or m_Size, when set, about its pivot), moved by m_Offset, as an axis-aligned box in the world's
// x and y. Each frame, after OnAfterFrame, every trigger (m_IsTrigger) looks for the colliders
// it overlaps; for each overlap that began since the last frame, every enabled component of the
// trigger's object hears OnTriggerEnter2D(the other collider) and every one of the other's
// object OnTriggerEnter2D(the trigger). Two triggers meeting are one pair, told once. Only the
// enter notification exists; leaving a rectangle says nothing.
class Collider2D : public Component {
 public:
  bool m_IsTrigger = false;
  Vector2 m_Offset{0.0f};
  // Zero: the object's rect transform's rectangle (a point without one).
  Vector2 m_Size{0.0f};

  static void Describe(Schema<Collider2D>& s);
  void OnEnable() override;
  void OnDisable() override;
  // Triggers look for new overlaps.
  void OnAfterFrame() override;

  // The box in world x and y, brought up to date first.
  Rect WorldBounds();
  bool IsTouching(const Collider2D& other) const;
  // Looks for new overlaps now and tells of them (OnAfterFrame does this each frame).
  void CheckOverlaps();

  // Every enabled 2D collider of the current runtime, in the order they were enabled.
  static const std::vector<Collider2D*>& AllEnabled();

 private:
  static void Tell(SceneObject& object, Collider2D& other);

  std::vector<Ref<Collider2D>> m_Touching;
  std::vector<Ref<Collider2D>> m_Found;
};

}  // namespace Orvane::Engine
