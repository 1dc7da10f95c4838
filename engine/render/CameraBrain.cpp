#include "engine/render/CameraBrain.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

namespace {
// Blends within blends deeper than this are frozen at their current pose: rapid switching
// stays cheap and the result is the same to the eye.
constexpr int MAX_NESTED_BLENDS = 4;

float EaseInOut(float t) {
  t = Math::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

// A blend from a source to the live camera. The source is a virtual camera (followed while it
// lives; its last pose after that) or, when the switch came during another blend, that blend
// continuing towards its own target camera.
struct CameraBrain::Blend {
  std::unique_ptr<Blend> fromBlend;
  Ref<VirtualCamera> fromCamera;
  CameraPose fromPose;
  float elapsed = 0.0f;
  float duration = 1.0f;

  int Depth() const { return fromBlend ? 1 + fromBlend->Depth() : 1; }
  void Advance(float dt) {
    elapsed += dt;
    if (fromBlend) {
      fromBlend->Advance(dt);
      if (fromBlend->elapsed >= fromBlend->duration) fromBlend.reset();
    }
  }
  CameraPose Evaluate(const CameraPose& to) {
    if (VirtualCamera* camera = fromCamera.Get()) fromPose = camera->State();
    if (fromBlend) fromPose = fromBlend->Evaluate(fromPose);
    return CameraPose::Lerp(fromPose, to, EaseInOut(elapsed / duration));
  }
};

CameraBrain::CameraBrain() = default;
CameraBrain::~CameraBrain() = default;

void CameraBrain::Describe(Schema<CameraBrain>& s) {
  s.Field("m_DefaultBlend", &CameraBrain::m_DefaultBlend).Min(0);
  s.Field("m_IgnoreTimeScale", &CameraBrain::m_IgnoreTimeScale);
}

void CameraBrain::OnValidate(LoadIssues& issues) { m_DefaultBlend = std::max(0.0f, m_DefaultBlend); }

void CameraBrain::OnEnable() {
  // Coming back after a pause in control: take the live camera as it is, no blend from a stale pose.
  m_Live.Reset();
  m_Blend.reset();
  m_HasOutput = false;
}

void CameraBrain::OnAfterFrame() { Step(m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::AllEnabled()) {
    if (!best || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
      best = camera;
  }
  return best;
}

float CameraBrain::BlendProgress() const {
  return m_Blend ? Math::Clamp01(m_Blend->elapsed / m_Blend->duration) : 1.0f;
}

void CameraBrain::Step(float deltaTime) {
  // Copied: a virtual camera's update may enable or disable others.
  const std::vector<VirtualCamera*> enabled = VirtualCamera::AllEnabled();
  for (VirtualCamera* camera : enabled) camera->UpdateState(deltaTime);

  if (m_Blend) {
    m_Blend->Advance(deltaTime);
    if (m_Blend->elapsed >= m_Blend->duration) m_Blend.reset();
  }

  VirtualCamera* live = PickLive();
  VirtualCamera* previous = m_Live.Get();
  if (live != previous) {
    if (live && m_HasOutput && m_DefaultBlend > 0.0f) {
      auto blend = std::make_unique<Blend>();
      blend->duration = m_DefaultBlend;
      blend->fromCamera = Ref<VirtualCamera>(previous);
      blend->fromPose = m_Output;
      if (m_Blend && m_Blend->Depth() < MAX_NESTED_BLENDS) blend->fromBlend = std::move(m_Blend);
      // Neither a deeper blend nor a camera left to follow: start from where the lens is.
      if (!blend->fromBlend && (m_Blend || !previous)) blend->fromCamera.Reset();
      m_Blend = std::move(blend);
    } else {
      m_Blend.reset();
    }
    m_Live = Ref<VirtualCamera>(live);
    m_CameraActivated.Raise(live, previous);
  }

  if (!live) return;
  const CameraPose pose = m_Blend ? m_Blend->Evaluate(live->State()) : live->State();
  Write(pose);
}

void CameraBrain::Write(const CameraPose& pose) {
  m_Output = pose;
  m_HasOutput = true;
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = Get<Camera>()) camera->m_FieldOfView = pose.fieldOfView;
}

}  // namespace Orvane::Engine
