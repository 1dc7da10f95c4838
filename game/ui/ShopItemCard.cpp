/*
 * Drives one shop card from its item's state, the saved coins, the win streak and the shop's look
 * version. OnFrame compares these with the m_Shown copies and calls Refresh when one differs;
 * Refresh takes new copies, then picks one of five panels. OnClick acts on the item's live state,
 * saves what changed and refreshes in the same call. A refusal runs beside this: Refuse tints the
 * visible panel, OnFrame fades the tint, and EndRefusal puts the colour back.
 */
#include "game/ui/ShopItemCard.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/data/ShopData.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using Data::ShopItem;

namespace {

// Without player data the balance counts as 0, so a coin item with something left to pay reads as
// too dear.
int64_t SavedCoins() {
  const auto* player = Data::Local::PlayerData::Instance();
  return player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
}

int32_t WinStreak() {
  const auto* player = Data::Local::PlayerData::Instance();
  return player ? player->m_Data.m_ShopData.m_WinStreak : 0;
}

uint32_t LookVersion() {
  const Data::ShopData* shop = Data::ShopData::Instance();
  return shop ? shop->LookVersion() : 0;
}

// Events carry the index plus one: index 4 is reported as level 5.
int LevelNumber() { return Managers::GameManager::CurrentLevelIndex() + 1; }

void SetSprite(Engine::Image* image, const std::string& sprite) {
  // An unchanged name returns here, so the lookup below runs once per change and not on every
  // refresh.
  if (!image || image->m_Sprite == sprite) return;
  image->m_Sprite = sprite;
  image->GetSprite();  // a name the atlas lacks is said now, naming the object
}

void SetText(Engine::UiText* text, std::string_view value) {
  if (text && text->m_Text != value) text->AssignText(value);
}

// The image a refusal colours: the panel's own, else the first below it.
Engine::Image* PanelImage(Engine::SceneObject* panel) {
  if (!panel) return nullptr;
  if (Engine::Image* image = panel->Get<Engine::Image>()) return image;
  return panel->FindInChildren<Engine::Image>();
}

void SaveNow() {
  if (auto* player = Data::Local::PlayerData::Instance()) player->SaveData();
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
  s.Field("m_HintText", &ShopItemCard::m_HintText);
  s.Field("m_LockIcon", &ShopItemCard::m_LockIcon);
  s.Field("m_LockedState", &ShopItemCard::m_LockedState);
  s.Field("m_BuyState", &ShopItemCard::m_BuyState);
  s.Field("m_ExpensiveState", &ShopItemCard::m_ExpensiveState);
  s.Field("m_PurchasedState", &ShopItemCard::m_PurchasedState);
  s.Field("m_SelectedState", &ShopItemCard::m_SelectedState);
  s.Field("m_RefuseFeedback", &ShopItemCard::m_RefuseFeedback);
  s.Field("m_RefuseColor", &ShopItemCard::m_RefuseColor);
  s.Field("m_RefuseFade", &ShopItemCard::m_RefuseFade).Min(0.0);
  s.Field("m_CoinSprite", &ShopItemCard::m_CoinSprite);
  s.Field("m_AdSprite", &ShopItemCard::m_AdSprite);
  s.Field("m_KeySprite", &ShopItemCard::m_KeySprite);
  s.Method("OnClick", &ShopItemCard::OnClick);
}

void ShopItemCard::OnStart() {
  if (!m_Item) Core::Logger::LogError(GetSceneObject().Path(), "A shop card needs its item (m_Item); it shows nothing");
}

void ShopItemCard::OnEnable() {
  // A fade cut short by disabling the card is ended here, so the panel comes back in its own
  // colour.
  EndRefusal();
  Refresh();
}

void ShopItemCard::OnFrame() {
  if (m_RefusedImage) {
    m_RefuseTime += Engine::Time::UnscaledDeltaTime();
    if (Engine::Image* image = m_RefusedImage.Get()) {
      // t runs from 0 (the refuse colour) to 1 (the panel's own): with a fade of 0.45 s, 0.18 s
      // gives 0.4. A fade of 0 gives 1 at once, which also avoids a division by zero.
      const float t = m_RefuseFade > 0.0f ? std::clamp(m_RefuseTime / m_RefuseFade, 0.0f, 1.0f) : 1.0f;
      const Engine::Color& from = m_RefuseColor;
      const Engine::Color& to = m_RefusedColor;
      image->m_Color = Engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                     from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
      if (t >= 1.0f) m_RefusedImage = {};
    } else {
      // The reference was set but no longer leads to an image, so the fade ends with nothing to
      // recolour.
      m_RefusedImage = {};
    }
  }
  if (!m_Item) return;
  // These values can change outside this card. Coins spent on another card, for example, may turn
  // this one from affordable to too dear.
  if (m_Item->GetState() != m_ShownItemState || m_Item->m_DynamicData.m_PaidAmount != m_ShownPaid ||
      SavedCoins() != m_ShownCoins || LookVersion() != m_ShownLooks || WinStreak() != m_ShownStreak)
    Refresh();
}

// Chooses between the buy and the expensive panel for Refresh, which has already returned on a
// null m_Item; the item is used here unchecked. Ads items count as affordable because a press on
// them takes no coins, while key items come out as too dear.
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

bool ShopItemCard::IsSelected() const {
  const Data::ShopData* shop = Data::ShopData::Instance();
  // The selection is kept per slot, so the item is in use when its own slot holds this same
  // pointer.
  return shop && m_Item && shop->Selected(m_Item->m_Slot) == m_Item;
}

void ShopItemCard::Refresh() {
  if (!m_Item) return;
  // The copies are taken before the early returns below. If a branch left without them, OnFrame
  // would find a difference again and refresh on every frame.
  m_ShownItemState = m_Item->GetState();
  m_ShownPaid = m_Item->m_DynamicData.m_PaidAmount;
  m_ShownCoins = SavedCoins();
  m_ShownLooks = LookVersion();
  m_ShownStreak = WinStreak();
  SetSprite(m_Icon.Get(), m_Item->m_Icon);
  SetText(m_TitleText.Get(), m_Item->m_Title);
  // Every panel takes presses: those the card cannot answer are refused where they are seen.
  if (Core::UI::CoreButton* button = m_Button.Get()) button->SetInteractable(true);

  if (m_ShownItemState == ShopItem::State::Purchased) {
    ShowState((IsSelected() ? m_SelectedState : m_PurchasedState).Get());
    return;
  }
  if (m_ShownItemState == ShopItem::State::Locked) {
    const ShopItem::DynamicData& d = m_Item->m_DynamicData;
    char pill[NumberText::BUFFER * 3] = "";
    // Starts empty, so the cases that write no hint clear the text a former state left behind.
    char hint[NumberText::BUFFER * 3] = "";
    switch (d.m_UnlockMethod) {
      case ShopItem::UnlockMethod::Progressive:
        std::snprintf(pill, sizeof pill, "LVL %d", d.m_UnlockLevel);
        break;
      case ShopItem::UnlockMethod::SpecialOffer:
        // The streak is capped for display: 7 wins against a target of 5 read "OFFER 5/5".
        std::snprintf(pill, sizeof pill, "OFFER %d/%d", std::min(m_ShownStreak, m_Item->m_WinsInARow),
                      m_Item->m_WinsInARow);
        std::snprintf(hint, sizeof hint, "WIN %d\nIN A ROW", m_Item->m_WinsInARow);
        break;
      case ShopItem::UnlockMethod::Prize:
        std::snprintf(pill, sizeof pill, "PRIZE");
        std::snprintf(hint, sizeof hint, "BEAT\nLEVEL %d", d.m_UnlockLevel);
        break;
      case ShopItem::UnlockMethod::Shop:
      default:
        std::snprintf(pill, sizeof pill, "LOCKED");
        break;
    }
    SetText(m_UnlockText.Get(), pill);
    SetText(m_HintText.Get(), hint);
    // An empty hint is the signal for the lock. The progressive and default cases leave it empty,
    // so the lock comes on; the other two fill it, so the lock goes off.
    if (Engine::SceneObject* lock = m_LockIcon.Get(); lock && lock->ActiveSelf() != (hint[0] == '\0'))
      lock->SetActive(hint[0] == '\0');
    ShowState(m_LockedState.Get());
    return;
  }

  const ShopItem::PayoutMethod payout = m_Item->m_StaticData.m_PayoutMethod;
  char price[NumberText::BUFFER * 2];
  // n counts the characters written, and AssignText gets exactly that many, so the buffer needs no
  // terminator.
  size_t n = 0;
  // Applies to coin items only; an ads item keeps its count whatever is left to pay.
  const bool free = payout == ShopItem::PayoutMethod::Coin && m_Item->Remaining() == 0;
  if (payout == ShopItem::PayoutMethod::Ads) {
    // Each call returns the length it wrote, and the next part starts there: 1 paid of 3 becomes
    // "1", then "1/", then "1/3".
    n = NumberText::Plain(m_Item->m_DynamicData.m_PaidAmount, price);
    price[n++] = '/';
    n += NumberText::Plain(m_Item->m_StaticData.m_Price, price + n);
  } else if (free) {
    n = static_cast<size_t>(std::snprintf(price, sizeof price, "FREE"));
  } else {
    n = NumberText::Pretty(m_Item->Remaining(), price);
  }
  for (const auto& ref : m_PriceTexts)
    if (Engine::UiText* text = ref.Get()) text->AssignText({price, n});
  const std::string& sprite = payout == ShopItem::PayoutMethod::Ads   ? m_AdSprite
                              : payout == ShopItem::PayoutMethod::Key ? m_KeySprite
                                                                      : m_CoinSprite;
  for (const auto& ref : m_PayoutIcons)
    if (Engine::Image* icon = ref.Get()) {
      SetSprite(icon, sprite);
      // The two are equal only when the icon is in the wrong state: on for a free item, or off for
      // a priced one.
      if (icon->GetSceneObject().ActiveSelf() == free) icon->GetSceneObject().SetActive(!free);
    }
  ShowState((CanAfford() ? m_BuyState : m_ExpensiveState).Get());
}

void ShopItemCard::OnClick() {
  if (!m_Item) return;
  Data::ShopData* shop = Data::ShopData::Instance();
  const std::string& id = m_Item->Id();
  switch (m_Item->GetState()) {
    case ShopItem::State::Purchased:
      // Select's result decides the save, so a press it answers with false saves nothing.
      if (shop && shop->Select(m_Item)) SaveNow();
      break;
    case ShopItem::State::Locked:
      Refuse("Locked");
      break;
    case ShopItem::State::Unlocked:
      switch (m_Item->m_StaticData.m_PayoutMethod) {
        case ShopItem::PayoutMethod::Coin: {
          const int32_t remaining = m_Item->Remaining();
          auto* player = Data::Local::PlayerData::Instance();
          // The live balance is tested here, not m_ShownCoins, which dates from the last refresh.
          // Missing player data is refused like too few coins, and that keeps the pointer valid
          // for the charge below.
          if (!player || player->m_Data.m_Currencies.m_Coin.m_Value < remaining) {
            Refuse("Insufficient Coin");
            break;
          }
          // The amount was read once, before either step, so what is taken and what Payout
          // receives match. With 0 left there is no coin transaction, but the event and Payout
          // still run.
          if (remaining > 0) player->DecreaseCoin(remaining, "shop_" + id + "_payout");
          Engine::Analytics::Event("shop_" + id, LevelNumber());
          m_Item->Payout(remaining);
          break;
        }
        case ShopItem::PayoutMethod::Ads:
          Engine::Analytics::Event("rw_shop_" + id, LevelNumber());
          // Credits a single unit per press, where a coin press credits all that remains.
          m_Item->Payout(1);
          break;
        case ShopItem::PayoutMethod::Key:
        default:
          Refuse("Insufficient Key");
          break;
      }
      // What is bought is worn at once; what was paid towards it is kept either way.
      if (m_Item->GetState() == ShopItem::State::Purchased && shop) shop->Select(m_Item);
      // The state was Unlocked on entry, so another state means this press changed it. m_ShownPaid
      // still holds the amount from the last refresh, because Refresh runs only after the switch.
      // A refusal alters neither, so it causes no save.
      if (m_Item->GetState() != ShopItem::State::Unlocked || m_Item->m_DynamicData.m_PaidAmount != m_ShownPaid)
        SaveNow();
      break;
  }
  Refresh();
}

void ShopItemCard::Refuse(const char* why) {
  ++m_Refusals;
  Engine::Log::Info(std::string(why) + " (" + m_Item->Id() + ")");
  if (Engine::FeedbackPlayer* feedback = m_RefuseFeedback.Get()) feedback->PlayFeedbacks();
  // A second press during a fade must restore the panel first. Otherwise the half-faded tint would
  // be stored below as the panel's own colour, and the panel would end up keeping it.
  EndRefusal();
  // OnClick refreshes only after this, so the tint lands on the panel that was showing when the
  // press came.
  if (Engine::Image* image = PanelImage(ShownState())) {
    m_RefusedImage = Engine::Ref<Engine::Image>(image);
    m_RefusedColor = image->m_Color;
    m_RefuseTime = 0.0f;
    image->m_Color = m_RefuseColor;
  }
}

void ShopItemCard::EndRefusal() {
  // With no refusal running there is no image to restore, so callers need not check first.
  if (Engine::Image* image = m_RefusedImage.Get()) image->m_Color = m_RefusedColor;
  m_RefusedImage = {};
}

// Turns one panel on and the others off in one pass; a null state turns them all off. SetActive is
// called only where the flag has to change.
void ShopItemCard::ShowState(Engine::SceneObject* state) {
  for (const Engine::Ref<Engine::SceneObject>* panel :
       {&m_LockedState, &m_BuyState, &m_ExpensiveState, &m_PurchasedState, &m_SelectedState})
    if (Engine::SceneObject* object = panel->Get(); object && object->ActiveSelf() != (object == state))
      object->SetActive(object == state);
}

// If several panels are on, the first in this order is returned.
Engine::SceneObject* ShopItemCard::ShownState() const {
  for (const Engine::Ref<Engine::SceneObject>* panel :
       {&m_LockedState, &m_BuyState, &m_ExpensiveState, &m_PurchasedState, &m_SelectedState})
    if (Engine::SceneObject* object = panel->Get(); object && object->ActiveSelf()) return object;
  return nullptr;
}

}  // namespace Orvane::UI
