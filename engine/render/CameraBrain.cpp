#include "engine/render/CameraBrain.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Engine {

namespace {
float EaseInOut(float t) {
  t = Math::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void CameraBrain::Describe(Schema<CameraBrain>& s) {
  s.Field("m_DefaultBlend", &CameraBrain::m_DefaultBlend).Min(0);
  s.Field("m_IgnoreTimeScale", &CameraBrain::m_IgnoreTimeScale);
}

void CameraBrain::OnValidate(LoadIssues& issues) { m_DefaultBlend = std::max(0.0f, m_DefaultBlend); }

void CameraBrain::OnEnable() {
  // Coming back after a pause in control: take the live camera as it is, no blend from a stale pose.
  m_Live.Reset();
  m_BlendCount = 0;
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
  return m_BlendCount > 0 ? Math::Clamp01(m_Blends[0].elapsed / m_Blends[0].duration) : 1.0f;
}

bool CameraBrain::BlendsNow() const {
  return m_DefaultBlend > 0.0f && (m_BlendWithoutRenderer || RenderSystem::Current() != nullptr);
}

void CameraBrain::AdvanceBlends(float deltaTime) {
  for (int i = 0; i < m_BlendCount; ++i) m_Blends[i].elapsed += deltaTime;
  // A finished blend no longer needs what it blended on from.
  for (int i = 0; i < m_BlendCount; ++i)
    if (m_Blends[i].Done()) {
      m_BlendCount = i;
      break;
    }
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
  const bool nested = m_BlendCount > 0 && m_BlendCount < MAX_NESTED_BLENDS;
  if (nested) {
    for (int i = m_BlendCount; i > 0; --i) m_Blends[i] = m_Blends[i - 1];
    ++m_BlendCount;
  } else {
    // Too deep: the blends so far freeze into the current pose, with no camera to follow.
    if (m_BlendCount > 0) previous = nullptr;
    m_BlendCount = 1;
  }
  Blend& blend = m_Blends[0];
  blend.duration = m_DefaultBlend;
  blend.elapsed = 0.0f;
  // Without a camera to follow the blend starts from where the lens is.
  blend.fromPose = m_Output;
  blend.fromCamera = Ref<VirtualCamera>(previous);
}

CameraPose CameraBrain::EvaluateBlend(int index, const CameraPose& to) {
  Blend& blend = m_Blends[index];
  if (VirtualCamera* camera = blend.fromCamera.Get()) blend.fromPose = camera->State();
  if (index + 1 < m_BlendCount) blend.fromPose = EvaluateBlend(index + 1, blend.fromPose);
  return CameraPose::Lerp(blend.fromPose, to, EaseInOut(blend.elapsed / blend.duration));
}

void CameraBrain::Step(float deltaTime) {
  // A virtual camera's update may enable or disable others: walk this step's list.
  const std::vector<VirtualCamera*>& enabled = VirtualCamera::AllEnabled();
  m_Updating.assign(enabled.begin(), enabled.end());
  for (VirtualCamera* camera : m_Updating) camera->UpdateState(deltaTime);

  AdvanceBlends(deltaTime);

  VirtualCamera* live = PickLive();
  VirtualCamera* previous = m_Live.Get();
  if (live != previous) {
    // With no live camera left (its scene went, a level for the next) there is nothing to blend
    // from: the new one cuts in instead of sweeping over from where the old scene's camera was.
    if (live && previous && m_HasOutput && BlendsNow())
      StartBlend(previous);
    else
      m_BlendCount = 0;
    m_Live = Ref<VirtualCamera>(live);
    m_CameraActivated.Raise(live, previous);
  }

  if (!live) return;
  Write(m_BlendCount > 0 ? EvaluateBlend(0, live->State()) : live->State());
}

void CameraBrain::Write(const CameraPose& pose) {
  m_Output = pose;
  m_HasOutput = true;
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = Get<Camera>()) camera->m_FieldOfView = pose.fieldOfView;
}

}  // namespace Orvane::Engine
