/*
 * Computes a camera pose from a follow target and a look-at target, with damping and optional
 * noise. UpdateState() takes the ideal pose from TargetPose(), moves m_Smoothed towards it, copies
 * that to m_State and lets CameraNoise alter the copy. Enabling and SetPriority() draw order
 * numbers from one counter in the registry.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

namespace {
// ln(100): after `damping` seconds 1% of the gap is left, whatever the frame rate.
constexpr float LOG_RESIDUAL = 4.60517f;

// With damping 1, a step of 0.5 closes 90% of the gap; two such steps leave 0.1 * 0.1 = 1%, the
// same as one step of 1. Zero damping is tested first, so a rigid camera snaps even when no time
// passes.
float DampFraction(float damping, float deltaTime) {
  if (damping <= 0.0f) return 1.0f;
  if (deltaTime <= 0.0f) return 0.0f;
  return 1.0f - std::exp(-LOG_RESIDUAL * deltaTime / damping);
}
}  // namespace

void VirtualCamera::Describe(Schema<VirtualCamera>& s) {
  s.Field("m_Priority", &VirtualCamera::m_Priority);
  s.Field("m_Follow", &VirtualCamera::m_Follow);
  s.Field("m_LookAt", &VirtualCamera::m_LookAt);
  s.Field("m_FollowOffset", &VirtualCamera::m_FollowOffset);
  s.Field("m_LookAtOffset", &VirtualCamera::m_LookAtOffset);
  s.Field("m_FieldOfView", &VirtualCamera::m_FieldOfView).Range(1, 179);
  s.Field("m_PositionDamping", &VirtualCamera::m_PositionDamping).Min(0);
  s.Field("m_RotationDamping", &VirtualCamera::m_RotationDamping).Min(0);
}

void VirtualCamera::OnValidate(LoadIssues& issues) {
  m_FieldOfView = std::clamp(m_FieldOfView, 1.0f, 179.0f);
  m_PositionDamping = std::max(0.0f, m_PositionDamping);
  m_RotationDamping = std::max(0.0f, m_RotationDamping);
}

void VirtualCamera::OnEnable() {
  RenderRegistry& registry = RenderRegistry::Of(*this);
  registry.m_VirtualCameras.push_back(this);
  m_ActivationOrder = registry.m_NextVirtualCameraOrder++;
  // The first update after enabling jumps to the target instead of gliding from an old pose.
  m_HasState = false;
}

void VirtualCamera::OnDisable() { std::erase(RenderRegistry::Of(*this).m_VirtualCameras, this); }

void VirtualCamera::SetPriority(int32_t priority) {
  m_Priority = priority;
  // A new order number is taken even if the priority is unchanged.
  m_ActivationOrder = RenderRegistry::Of(*this).m_NextVirtualCameraOrder++;
}

const std::vector<VirtualCamera*>& VirtualCamera::AllEnabled() { return RenderRegistry::Current().m_VirtualCameras; }

CameraPose VirtualCamera::TargetPose() const {
  const Transform& own = GetTransform();
  CameraPose pose{own.Position(), own.Rotation(), m_FieldOfView};
  if (SceneObject* follow = m_Follow.Get()) {
    const Transform& t = follow->GetTransform();
    pose.position = t.Position() + t.Rotation() * m_FollowOffset;
  }
  // Runs after the follow step because the direction is measured from the final lens position.
  if (SceneObject* lookAt = m_LookAt.Get()) {
    const Transform& t = lookAt->GetTransform();
    const Vector3 target = t.Position() + t.Rotation() * m_LookAtOffset;
    // A target at the lens itself gives no direction; keep the rotation there is.
    if (glm::length(target - pose.position) > 1e-5f) pose.rotation = Math::LookRotation(target - pose.position);
  }
  return pose;
}

void VirtualCamera::UpdateState(float deltaTime) {
  const CameraPose target = TargetPose();
  if (!m_HasState) {
    m_Smoothed = target;
    m_HasState = true;
  } else {
    m_Smoothed.position = Math::Lerp(m_Smoothed.position, target.position, DampFraction(m_PositionDamping, deltaTime));
    m_Smoothed.rotation = Math::Slerp(m_Smoothed.rotation, target.rotation, DampFraction(m_RotationDamping, deltaTime));
  }
  // The field of view is not damped.
  m_Smoothed.fieldOfView = target.fieldOfView;
  // Noise goes on the copy, so shake does not feed back into the next frame's damping.
  m_State = m_Smoothed;
  if (CameraNoise* noise = Get<CameraNoise>(); noise && noise->IsActiveAndEnabled()) noise->Apply(m_State, deltaTime);
}

}  // namespace Orvane::Engine
