/*
 * Feeds the level load progress to a slider and counts its own showings, so that the splash can be
 * limited to one.
 */
#include "game/ui/SplashScreen.h"

#include "engine/assets/Schema.h"
#include "engine/ui/Slider.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

void SplashScreen::Describe(Engine::Schema<SplashScreen>& s) {
  DescribeScreen(s);
  s.Field("m_LoadingSlider", &SplashScreen::m_LoadingSlider);
  s.Field("m_ShowEveryLoad", &SplashScreen::m_ShowEveryLoad);
}

void SplashScreen::OnFrame() {
  Screen::OnFrame();
  Engine::Slider* slider = m_LoadingSlider.Get();
  const Managers::GameManager* gm = Managers::GameManager::Instance();
  if (slider && gm) slider->m_Value = gm->m_LevelLoadProgression;
}

void SplashScreen::Show() {
  // The count rises only after a real showing: the first call passes at 0, later ones stop here at
  // 1.
  if (!m_ShowEveryLoad && m_ShowCount > 0) return;
  Screen::Show();
  ++m_ShowCount;
}

void SplashScreen::Hide() {
  if (m_ShowEveryLoad || m_ShowCount < 2) Screen::Hide();
}

}  // namespace Orvane::UI
