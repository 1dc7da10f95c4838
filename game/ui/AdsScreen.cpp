#include "game/ui/AdsScreen.h"

#include "engine/assets/Schema.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/AdsManager.h"
#include "game/ui/RewardedStatePopUp.h"

namespace Orvane::UI {

void AdsScreen::Describe(Engine::Schema<AdsScreen>& s) {
  DescribeScreen(s);
  s.Field("m_BannerLine", &AdsScreen::m_BannerLine);
  s.Field("m_RewardStatePopup", &AdsScreen::m_RewardStatePopup);
}

bool AdsScreen::AdsShown() {
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  const Managers::AdsManager* ads = Managers::AdsManager::Instance();
  return remote && remote->m_Parameters.m_AdsActive && ads && ads->m_IsAdsActive;
}

void AdsScreen::OnStart() {
  Screen::OnStart();
  // Shown from the start, at once, so the start-up hide leaves it alone; without ads the
  // start-up hide puts it away for good.
  if (!AdsShown()) return;
  m_State = State::Shown;
  m_Transition.Begin(true, 0.0f, m_SlideFrom, true);
}

void AdsScreen::OnEnable() {
  Screen::OnEnable();
  if (Engine::SceneObject* banner = m_BannerLine.Get()) banner->SetActive(AdsShown());
}

}  // namespace Orvane::UI
