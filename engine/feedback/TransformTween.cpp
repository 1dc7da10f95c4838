/*
 * Reads and writes one part of a transform's pose, in world or local space, behind a single pair
 * of functions. TweenTransform hands Tween a TransformPoseSetter, which writes each value through
 * WritePose.
 */
#include "engine/feedback/TransformTween.h"

namespace Orvane::Engine {

Vector3 ReadPose(const Transform& transform, TransformProperty property, TweenSpace space) {
  const bool world = space == TweenSpace::World;
  switch (property) {
    case TransformProperty::Position:
      return world ? transform.Position() : transform.LocalPosition();
    case TransformProperty::Rotation:
      return world ? transform.EulerAngles() : transform.LocalEulerAngles();
    case TransformProperty::Scale:
      return world ? transform.LossyScale() : transform.LocalScale();
  }
  // Reached only by a value outside the enum; WritePose ignores such a value.
  return Vector3(0.0f);
}

void WritePose(Transform& transform, TransformProperty property, TweenSpace space, const Vector3& value) {
  const bool world = space == TweenSpace::World;
  switch (property) {
    case TransformProperty::Position:
      world ? transform.SetPosition(value) : transform.SetLocalPosition(value);
      return;
    case TransformProperty::Rotation:
      world ? transform.SetEulerAngles(value) : transform.SetLocalEulerAngles(value);
      return;
    case TransformProperty::Scale: {
      // There is no direct setter for world scale here, so it is divided by the parent's. A world
      // value of 3 under a parent scale of 2 gives local 1.5; under a parent scale of 0 the local
      // value is 3. Without a parent, world and local scale are the same.
      Vector3 local = value;
      if (world) {
        if (const Transform* parent = transform.Parent()) {
          const Vector3 parentScale = parent->LossyScale();
          // An axis the parent squashes flat cannot be undone; it keeps the value as it is.
          for (int axis = 0; axis < 3; ++axis)
            if (parentScale[axis] != 0.0f) local[axis] = value[axis] / parentScale[axis];
        }
      }
      transform.SetLocalScale(local);
      return;
    }
  }
}

bool TransformPoseSetter::operator()(const Vector3& value) const {
  SceneObject* object = m_Target.Get();
  // The reference is resolved on each write, so a target destroyed in mid-tween yields false
  // instead of being written to.
  if (!object) return false;
  WritePose(object->GetTransform(), m_Property, m_Space, value);
  return true;
}

Routine TweenTransform(Ref<SceneObject> target, TransformProperty property, TweenSpace space, const Vector3& from,
                       const Vector3& to, float duration, AnimationCurve curve, TimeScaleMode timeScale, bool reverse) {
  return Tween(from, to, duration, std::move(curve), timeScale, TransformPoseSetter{target, property, space}, reverse);
}

}  // namespace Orvane::Engine
