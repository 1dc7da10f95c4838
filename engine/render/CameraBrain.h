#pragma once

#include <memory>

#include "engine/assets/Schema.h"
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
// during a blend blends on from the blend in progress. With no virtual camera enabled the
// camera is left where it is.
class CameraBrain : public Component {
 public:
  // Seconds; 0 cuts.
  float m_DefaultBlend = 1.0f;
  // Blend, damping and noise follow unscaled time: the camera keeps moving while the game is
  // paused or slowed.
  bool m_IgnoreTimeScale = false;

  CameraBrain();
  ~CameraBrain() override;
  static void Describe(Schema<CameraBrain>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnAfterFrame() override;

  // One brain step of `deltaTime` seconds (OnAfterFrame calls it with the frame time).
  void Step(float deltaTime);

  VirtualCamera* LiveCamera() const { return m_Live.Get(); }
  bool IsBlending() const { return m_Blend != nullptr; }
  // Raw progress of the current blend, 0..1 (1 when not blending).
  float BlendProgress() const;
  // The pose written by the last step.
  const CameraPose& Output() const { return m_Output; }
  // Raised when the live camera changes: (new live, previous live or null).
  Signal<VirtualCamera*, VirtualCamera*>& CameraActivated() { return m_CameraActivated; }

 private:
  struct Blend;
  VirtualCamera* PickLive() const;
  void Write(const CameraPose& pose);

  Ref<VirtualCamera> m_Live;
  std::unique_ptr<Blend> m_Blend;
  CameraPose m_Output;
  bool m_HasOutput = false;
  Signal<VirtualCamera*, VirtualCamera*> m_CameraActivated;
};

}  // namespace Orvane::Engine
