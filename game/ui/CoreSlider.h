#pragma once

#include "engine/animation/Gradient.h"
#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Image;
}

namespace Orvane {

// A progress bar: the fill amount of m_Fill (a filled image) is its value, set at once or
// eased there over a duration. Each eased step closes the share t / duration of the gap left,
// so the approach is quicker than linear and lands exactly on the target at the end. A new
// SetValueLerp restarts from the fill as it stands. m_Gradient is scene data only.
class CoreSlider : public Engine::Component {
 public:
  Engine::Gradient m_Gradient;
  Engine::Ref<Engine::Image> m_Fill;

  static void Describe(Engine::Schema<CoreSlider>& s);
  void OnFrame() override;

  void SetValue(float _amount);
  void SetValueLerp(float _amount, float _duration);
  float Value() const;
  bool IsLerping() const { return m_Lerping; }

 private:
  float m_Target = 0.0f;
  float m_Duration = 0.0f;
  float m_Time = 0.0f;
  bool m_Lerping = false;
};

}  // namespace Orvane
