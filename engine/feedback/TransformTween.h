#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/Tween.h"

namespace Orvane::Engine {

// Which part of a transform's pose a tween drives. Rotations are Euler angles in degrees,
// blended axis by axis, so 0 to 360 is a full turn.
enum class TransformProperty : int32_t { Position = 0, Rotation = 1, Scale = 2 };
enum class TweenSpace : int32_t { World = 0, Local = 1 };

// The pose value as a tween of `property` in `space` reads it. World scale is the lossy scale.
Vector3 ReadPose(const Transform& transform, TransformProperty property, TweenSpace space);
// Sets it; a world scale is turned into the local scale under the parent's lossy scale.
void WritePose(Transform& transform, TransformProperty property, TweenSpace space, const Vector3& value);

// The setter of a transform tween: writes the pose while the object lives, false once it is gone.
struct TransformPoseSetter {
  Ref<SceneObject> m_Target;
  TransformProperty m_Property = TransformProperty::Position;
  TweenSpace m_Space = TweenSpace::World;
  bool operator()(const Vector3& value) const;
};

// A routine tweening `target`'s position, rotation or scale from `from` to `to` (see Tween);
// it ends early when the object is destroyed. Start it on a component: it also ends with it.
Routine TweenTransform(Ref<SceneObject> target, TransformProperty property, TweenSpace space, const Vector3& from,
                       const Vector3& to, float duration, AnimationCurve curve,
                       TimeScaleMode timeScale = TimeScaleMode::Scaled, bool reverse = false);

}  // namespace Orvane::Engine
