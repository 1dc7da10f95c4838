#include "game/ui/ShopItemCard.h"

#include <cstring>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using Data::ShopItem;

namespace {

int64_t SavedCoins() {
  const auto* player = Data::Local::PlayerData::Instance();
  return player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
}

int LevelNumber() { return Managers::GameManager::CurrentLevelIndex() + 1; }

void SetSprite(Engine::Image* image, const std::string& sprite) {
  if (!image || image->m_Sprite == sprite) return;
  image->m_Sprite = sprite;
  image->GetSprite();  // a name the atlas lacks is said now, naming the object
}

}  // namespace

void ShopItemCard::Describe(Engine::Schema<ShopItemCard>& s) {
  s.Field("m_Item", &ShopItemCard::m_Item);
  s.Field("m_Button", &ShopItemCard::m_Button);
  s.Field("m_Icon", &ShopItemCard::m_Icon);
  s.Field("m_TitleText", &ShopItemCard::m_TitleText);
  s.Field("m_PriceTexts", &ShopItemCard::m_PriceTexts);
  s.Field("m_PayoutIcons", &ShopItemCard::m_PayoutIcons);
  s.Field("m_UnlockText", &ShopItemCard::m_UnlockText);
  s.Field("m_LockedState", &ShopItemCard::m_LockedState);
  s.Field("m_BuyState", &ShopItemCard::m_BuyState);
  s.Field("m_ExpensiveState", &ShopItemCard::m_ExpensiveState);
  s.Field("m_PurchasedState", &ShopItemCard::m_PurchasedState);
  s.Field("m_CoinSprite", &ShopItemCard::m_CoinSprite);
  s.Field("m_AdSprite", &ShopItemCard::m_AdSprite);
  s.Field("m_KeySprite", &ShopItemCard::m_KeySprite);
  s.Method("OnClick", &ShopItemCard::OnClick);
}

void ShopItemCard::OnStart() {
  if (!m_Item) Core::Logger::LogError(GetSceneObject().Path(), "A shop card needs its item (m_Item); it shows nothing");
}

void ShopItemCard::OnEnable() { Refresh(); }

void ShopItemCard::OnFrame() {
  if (!m_Item) return;
  const int64_t coins = SavedCoins();
  if (m_Item->GetState() != m_ShownItemState || m_Item->m_DynamicData.m_PaidAmount != m_ShownPaid ||
      coins != m_ShownCoins)
    Refresh();
}

bool ShopItemCard::CanAfford() const {
  switch (m_Item->m_StaticData.m_PayoutMethod) {
    case ShopItem::PayoutMethod::Coin:
      return SavedCoins() >= m_Item->Remaining();
    case ShopItem::PayoutMethod::Ads:
      return true;
    case ShopItem::PayoutMethod::Key:
    default:
      return false;
  }
}

void ShopItemCard::Refresh() {
  if (!m_Item) return;
  m_ShownItemState = m_Item->GetState();
  m_ShownPaid = m_Item->m_DynamicData.m_PaidAmount;
  m_ShownCoins = SavedCoins();
  SetSprite(m_Icon.Get(), m_Item->m_Icon);
  if (Engine::UiText* title = m_TitleText.Get(); title && title->m_Text != m_Item->m_Title)
    title->AssignText(m_Item->m_Title);

  Core::UI::CoreButton* button = m_Button.Get();
  if (m_ShownItemState == ShopItem::State::Purchased) {
    ShowState(m_PurchasedState.Get());
    if (button) button->SetInteractable(false);
    return;
  }
  if (m_ShownItemState == ShopItem::State::Locked) {
    if (Engine::UiText* unlock = m_UnlockText.Get()) {
      char buffer[NumberText::BUFFER] = "LVL ";
      switch (m_Item->m_DynamicData.m_UnlockMethod) {
        case ShopItem::UnlockMethod::Progressive:
          unlock->AssignText({buffer, 4 + NumberText::Plain(m_Item->m_DynamicData.m_UnlockLevel, buffer + 4)});
          break;
        case ShopItem::UnlockMethod::SpecialOffer:
          unlock->AssignText("OFFER");
          break;
        case ShopItem::UnlockMethod::Prize:
          unlock->AssignText("PRIZE");
          break;
        case ShopItem::UnlockMethod::Shop:
        default:
          unlock->AssignText("LOCKED");
          break;
      }
    }
    ShowState(m_LockedState.Get());
    if (button) button->SetInteractable(false);
    return;
  }

  const ShopItem::PayoutMethod payout = m_Item->m_StaticData.m_PayoutMethod;
  char price[NumberText::BUFFER * 2];
  size_t n = 0;
  if (payout == ShopItem::PayoutMethod::Ads) {
    n = NumberText::Plain(m_Item->m_DynamicData.m_PaidAmount, price);
    price[n++] = '/';
    n += NumberText::Plain(m_Item->m_StaticData.m_Price, price + n);
  } else {
    n = NumberText::Pretty(m_Item->Remaining(), price);
  }
  for (const auto& ref : m_PriceTexts)
    if (Engine::UiText* text = ref.Get()) text->AssignText({price, n});
  const std::string& sprite = payout == ShopItem::PayoutMethod::Ads   ? m_AdSprite
                              : payout == ShopItem::PayoutMethod::Key ? m_KeySprite
                                                                      : m_CoinSprite;
  for (const auto& ref : m_PayoutIcons) SetSprite(ref.Get(), sprite);
  const bool affordable = CanAfford();
  ShowState((affordable ? m_BuyState : m_ExpensiveState).Get());
  if (button) button->SetInteractable(affordable);
}

void ShopItemCard::OnClick() {
  if (!m_Item || m_Item->GetState() != ShopItem::State::Unlocked) return;
  const std::string& id = m_Item->Id();
  switch (m_Item->m_StaticData.m_PayoutMethod) {
    case ShopItem::PayoutMethod::Coin: {
      const int32_t remaining = m_Item->Remaining();
      auto* player = Data::Local::PlayerData::Instance();
      if (!player || player->m_Data.m_Currencies.m_Coin.m_Value < remaining) {
        Engine::Log::Info("Insufficient Coin (" + id + ")");
        break;
      }
      if (remaining > 0) player->DecreaseCoin(remaining, "shop_" + id + "_payout");
      Engine::Analytics::Event("shop_" + id, LevelNumber());
      m_Item->Payout(remaining);
      break;
    }
    case ShopItem::PayoutMethod::Ads:
      Engine::Analytics::Event("rw_shop_" + id, LevelNumber());
      m_Item->Payout(1);
      break;
    case ShopItem::PayoutMethod::Key:
    default:
      Engine::Log::Info("Insufficient Key (" + id + ")");
      break;
  }
  Refresh();
}

void ShopItemCard::ShowState(Engine::SceneObject* state) {
  for (const Engine::Ref<Engine::SceneObject>* panel :
       {&m_LockedState, &m_BuyState, &m_ExpensiveState, &m_PurchasedState})
    if (Engine::SceneObject* object = panel->Get(); object && object->ActiveSelf() != (object == state))
      object->SetActive(object == state);
}

Engine::SceneObject* ShopItemCard::ShownState() const {
  for (const Engine::Ref<Engine::SceneObject>* panel :
       {&m_LockedState, &m_BuyState, &m_ExpensiveState, &m_PurchasedState})
    if (Engine::SceneObject* object = panel->Get(); object && object->ActiveSelf()) return object;
  return nullptr;
}

}  // namespace Orvane::UI
