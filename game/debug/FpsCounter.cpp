#include "game/debug/FpsCounter.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "engine/ui/UiText.h"

namespace Orvane::Game {

void FpsCounter::Describe(Engine::Schema<FpsCounter>& s) {
  s.Field("m_Text", &FpsCounter::m_Text);
  s.Field("m_Period", &FpsCounter::m_Period).Range(0.1, 5.0, 0.1);
}

void FpsCounter::OnEnable() {
  // A counter shown again starts a fresh period rather than averaging in the time it was off.
  m_Elapsed = 0.0f;
  m_Frames = 0;
}

void FpsCounter::OnFrame() {
  m_Elapsed += Engine::Time::UnscaledDeltaTime();
  ++m_Frames;
  if (m_Elapsed < m_Period) return;
  m_Shown = static_cast<int32_t>(std::lround(static_cast<float>(m_Frames) / m_Elapsed));
  m_Elapsed = 0.0f;
  m_Frames = 0;
  if (Engine::UiText* text = m_Text.Get()) text->SetNumber(m_Shown, {}, " FPS");
}

}  // namespace Orvane::Game
