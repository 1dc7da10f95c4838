#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraPose.h"

namespace Orvane::Engine {

// A camera placement the CameraBrain can make live: it computes a pose each frame (follow a
// target at an offset, look at a target, lag behind with damping, shake with a CameraNoise on
// the same object) without owning a real camera. The highest-priority enabled one is live.
//
// Without m_Follow the pose starts at this object's own position; without m_LookAt it keeps
// this object's own rotation.
class VirtualCamera : public Component {
 public:
  int32_t m_Priority = 10;
  Ref<SceneObject> m_Follow;
  Ref<SceneObject> m_LookAt;
  // Where the lens sits, in the follow target's frame (rotated with it, not scaled).
  Vector3 m_FollowOffset{0.0f, 0.0f, -10.0f};
  // The point looked at, in the look-at target's frame.
  Vector3 m_LookAtOffset{0.0f};
  // Vertical, in degrees.
  float m_FieldOfView = 60.0f;
  // Seconds the position and the rotation take to close most (99%) of a gap; 0 = rigid.
  float m_PositionDamping = 0.0f;
  float m_RotationDamping = 0.0f;

  static void Describe(Schema<VirtualCamera>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  // Changes the priority and counts as the most recent change for breaking ties.
  void SetPriority(int32_t priority);
  int32_t Priority() const { return m_Priority; }
  // Grows each time a virtual camera is enabled or given a priority: ties go to the larger one.
  uint64_t ActivationOrder() const { return m_ActivationOrder; }

  // Advances damping and noise by `deltaTime` and computes the pose; the brain calls this once
  // a frame for every enabled virtual camera.
  void UpdateState(float deltaTime);
  // The pose of the last update, noise included (kept while disabled).
  const CameraPose& State() const { return m_State; }
  // Makes the next update jump to its target instead of lagging towards it.
  void ResetDamping() { m_HasState = false; }

  // Every enabled virtual camera on an active object of the current runtime, in the order they
  // were enabled (RenderRegistry).
  static const std::vector<VirtualCamera*>& AllEnabled();

 private:
  CameraPose TargetPose() const;

  uint64_t m_ActivationOrder = 0;
  // The damped pose before noise.
  CameraPose m_Smoothed;
  CameraPose m_State;
  bool m_HasState = false;
};

}  // namespace Orvane::Engine
