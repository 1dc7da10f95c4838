#pragma once

#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class VirtualCamera;

// Keeps parts of the screen clear while a virtual camera is live: the bands a game's interface
// covers (a row of read-outs, a top bar) in a shot that would otherwise crowd them. Once a
// frame, every FadeGroup under m_Root whose screen box reaches into one of m_Areas is asked to
// fade to m_FadedAlpha; with another camera live, or nothing drawing (headless), it does nothing.
class KeepClear : public Component {
 public:
  // Parts of the screen as fractions of it, from the bottom-left: x, y, width, height.
  std::vector<Vector4> m_Areas;
  float m_FadedAlpha = 0.0f;
  // Only the groups on it and under it; empty for every group.
  Ref<SceneObject> m_Root;
  // While this one is live (the camera brain's on the main camera); empty: the virtual camera
  // on this object.
  Ref<VirtualCamera> m_WhileLive;
  // Keep clearing with nothing drawing (tests of the clearing itself); not saved.
  bool m_ClearWithoutRenderer = false;

  static void Describe(Schema<KeepClear>& s);
  void OnAfterFrame() override;
  // Whether it kept its areas clear in the last frame.
  bool IsKeeping() const { return m_Keeping; }

 private:
  bool m_Keeping = false;
};

}  // namespace Orvane::Engine
