#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class UiText;
}

namespace Orvane::Game {

// The on-screen frame counter of the debug console: frames per second of real time, averaged
// over m_Period seconds and written to m_Text as "60 FPS" after each period (allocation-free).
// The performance manager shows its object when the remote configuration asks for the console.
class FpsCounter : public Engine::Component {
 public:
  Engine::Ref<Engine::UiText> m_Text;
  float m_Period = 0.5f;

  void OnEnable() override;
  void OnFrame() override;
  // The last figure written; 0 before the first period ends.
  int32_t Shown() const { return m_Shown; }

  static void Describe(Engine::Schema<FpsCounter>& s);

 private:
  float m_Elapsed = 0.0f;
  int32_t m_Frames = 0;
  int32_t m_Shown = 0;
};

}  // namespace Orvane::Game
