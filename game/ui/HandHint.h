#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::UI {

// The sliding hand of the waiting screens: its rectangle glides from side to side about where
// it was laid out (m_Amplitude canvas units each way, one return trip per m_Period seconds of
// unscaled time), showing the drag that steers.
class HandHint : public Engine::Component {
 public:
  float m_Amplitude = 220.0f;
  float m_Period = 1.6f;

  static void Describe(Engine::Schema<HandHint>& s);
  void OnEnable() override;
  void OnFrame() override;

 private:
  Engine::Vector2 m_Rest{0.0f};
  bool m_HasRest = false;
  float m_Time = 0.0f;
};

}  // namespace Orvane::UI
