#pragma once

#include <array>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/CameraPose.h"

namespace Orvane::Engine {

class VirtualCamera;

// Drives the real camera on its object from the virtual cameras. Once a frame, after every
// OnFrame (so followed objects have moved), it updates every enabled virtual camera, makes the
// one with the highest priority live (a tie goes to the one enabled or re-prioritised last),
// and writes the pose to this object's transform and the field of view to its Camera. When the
// live camera changes it blends there over m_DefaultBlend seconds, easing in and out; a change
// during a blend blends on from the blend in progress; a change once the live camera has gone
// (its scene unloaded) cuts. With no virtual camera enabled the camera is left where it is.
// Blends only change what is drawn: with nothing drawing (headless) the brain cuts instead.
class CameraBrain : public Component {
 public:
  // Seconds; 0 cuts.
  float m_DefaultBlend = 1.0f;
  // Blend, damping and noise follow unscaled time: the camera keeps moving while the game is
  // paused or slowed.
  bool m_IgnoreTimeScale = false;
  // Blend even with nothing drawing (tests of the blend itself); not saved.
  bool m_BlendWithoutRenderer = false;

  static void Describe(Schema<CameraBrain>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnAfterFrame() override;

  // One brain step of `deltaTime` seconds (OnAfterFrame calls it with the frame time).
  void Step(float deltaTime);

  VirtualCamera* LiveCamera() const { return m_Live.Get(); }
  bool IsBlending() const { return m_BlendCount > 0; }
  // Raw progress of the current blend, 0..1 (1 when not blending).
  float BlendProgress() const;
  // The pose written by the last step.
  const CameraPose& Output() const { return m_Output; }
  // Raised when the live camera changes: (new live, previous live or null).
  Signal<VirtualCamera*, VirtualCamera*>& CameraActivated() { return m_CameraActivated; }

 private:
  // Blends within blends deeper than this are frozen at their current pose: rapid switching
  // stays cheap and the result is the same to the eye.
  static constexpr int MAX_NESTED_BLENDS = 4;
  // A blend from a source to the camera made live. The source is a virtual camera (followed
  // while it lives; its last pose after that) or, when the switch came during another blend,
  // that blend continuing towards its own target (the next one in m_Blends).
  struct Blend {
    Ref<VirtualCamera> fromCamera;
    CameraPose fromPose;
    float elapsed = 0.0f;
    float duration = 1.0f;
    bool Done() const { return elapsed >= duration; }
  };
  VirtualCamera* PickLive() const;
  void StartBlend(VirtualCamera* previous);
  void AdvanceBlends(float deltaTime);
  CameraPose EvaluateBlend(int index, const CameraPose& to);
  bool BlendsNow() const;
  void Write(const CameraPose& pose);

  Ref<VirtualCamera> m_Live;
  // The blend in progress first, then the one it blends on from, and so on: kept in place so
  // switching cameras allocates nothing.
  std::array<Blend, MAX_NESTED_BLENDS> m_Blends;
  int m_BlendCount = 0;
  // The enabled virtual cameras of this step (one may enable or disable others as it updates).
  std::vector<VirtualCamera*> m_Updating;
  CameraPose m_Output;
  bool m_HasOutput = false;
  Signal<VirtualCamera*, VirtualCamera*> m_CameraActivated;
};

}  // namespace Orvane::Engine
