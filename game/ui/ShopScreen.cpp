/*
 * Opens the shop, switches between its groups and keeps the coin text current. Show unlocks earned
 * items before it opens a group, so the group comes up on current items. A group's Select leads to
 * ShowGroup, which records the group for the next opening. OnFrame writes the coin text only while
 * the screen is shown and the amount differs from the last one written.
 */
#include "game/ui/ShopScreen.h"

#include "engine/assets/Schema.h"
#include "engine/ui/UiText.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/data/ShopData.h"
#include "game/flow/GameManager.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using Data::ShopItem;

void ShopScreen::Describe(Engine::Schema<ShopScreen>& s) {
  DescribeScreen(s);
  s.Field("m_Groups", &ShopScreen::m_Groups);
  s.Field("m_CoinText", &ShopScreen::m_CoinText);
  s.Method("Show", &ShopScreen::Show);
  s.Method("Hide", &ShopScreen::Hide);
}

void ShopScreen::OnFrame() {
  Screen::OnFrame();
  if (m_State != State::Shown) return;
  const auto* player = Data::Local::PlayerData::Instance();
  const int64_t coins = player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
  if (coins == m_ShownCoins) return;
  m_ShownCoins = coins;
  NumberText::Write(m_CoinText.Get(), coins, true);
}

void ShopScreen::Show() {
  Screen::Show();
  UnlockItems();
  // Differs from any balance of 0 or more, so the first shown frame writes the text again.
  m_ShownCoins = -1;
  for (const auto& group : m_Groups)
    if (ShopGroup* g = group.Get()) g->Hide();
  if (ShopGroup* last = m_LastActiveGroup.Get()) return last->Show();
  if (ShopGroup* first = m_Groups.empty() ? nullptr : m_Groups.front().Get()) return first->Show();
  Core::Logger::LogError(GetSceneObject().Path(), "The shop needs at least one group in m_Groups; it shows no group");
}

void ShopScreen::ShowGroup(ShopGroup* _group) {
  if (ShopGroup* last = m_LastActiveGroup.Get()) last->Hide();
  // The first group, open by default, is not the remembered one: it closes here too.
  for (const auto& group : m_Groups)
    if (ShopGroup* g = group.Get(); g && g != _group && g->IsActive()) g->Hide();
  // With null the open groups are closed, and the remembered one is kept for the next Show.
  if (!_group) return;
  _group->Show();
  m_LastActiveGroup = Engine::Ref<ShopGroup>(_group);
}

void ShopScreen::HideGroup(ShopGroup* _group) {
  if (_group) _group->Hide();
}

ShopGroup* ShopScreen::GetActiveGroup() const {
  for (const auto& group : m_Groups)
    if (ShopGroup* g = group.Get(); g && g->IsActive()) return g;
  return nullptr;
}

void ShopScreen::UnlockItems() {
  Data::ShopData* data = Data::ShopData::Instance();
  auto* player = Data::Local::PlayerData::Instance();
  if (!data || !player) return;
  // A count of 0 means nothing new was unlocked, so an ordinary opening does not save.
  if (data->UnlockEarned(player->m_Data.m_CurrentLevelIndex, player->m_Data.m_ShopData.m_WinStreak) > 0)
    player->SaveData();
}

}  // namespace Orvane::UI
