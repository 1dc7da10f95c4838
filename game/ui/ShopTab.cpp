/*
 * Shows or hides a tab's container and plays the matching feedback. Select does not show the tab
 * itself: it finds the group that lists the tab and goes through ShowTab, because the group has to
 * close the tab open before. ShopGroup overrides Show and Select, so the same calls also work on a
 * whole group.
 */
#include "game/ui/ShopTab.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "game/ui/CoreButton.h"
#include "game/ui/ShopGroup.h"
#include "game/ui/ShopScreen.h"

namespace Orvane::UI {

void ShopTab::Describe(Engine::Schema<ShopTab>& s) {
  s.Field("m_Container", &ShopTab::m_Container);
  s.Field("m_Button", &ShopTab::m_Button);
  s.Field("m_BtnShowFeedback", &ShopTab::m_BtnShowFeedback);
  s.Field("m_BtnHideFeedback", &ShopTab::m_BtnHideFeedback);
  s.Method("Show", &ShopTab::Show);
  s.Method("Hide", &ShopTab::Hide);
  s.Method("Select", &ShopTab::Select);
}

void ShopTab::Show() {
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(true);
  if (Engine::FeedbackPlayer* feedback = m_BtnShowFeedback.Get()) feedback->PlayFeedbacks();
}

void ShopTab::Hide() {
  if (Engine::SceneObject* container = m_Container.Get()) container->SetActive(false);
  if (Engine::FeedbackPlayer* feedback = m_BtnHideFeedback.Get()) feedback->PlayFeedbacks();
}

bool ShopTab::IsActive() const {
  const Engine::SceneObject* container = m_Container.Get();
  return container && container->ActiveSelf();
}

void ShopTab::Select() {
  ShopScreen* screen = ShopScreen::Instance();
  if (!screen) return;
  // The first group that lists the tab takes it, and the search ends there.
  for (const auto& ref : screen->m_Groups)
    if (ShopGroup* group = ref.Get(); group && group->HasTab(this)) return group->ShowTab(this);
}

}  // namespace Orvane::UI
