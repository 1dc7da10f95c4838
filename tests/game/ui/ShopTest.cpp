#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/data/PlayerData.h"
#include "game/data/ShopData.h"
#include "game/ui/ShopCarousel.h"
#include "game/ui/ShopCarouselPage.h"
#include "game/ui/ShopItemCard.h"
#include "game/ui/ShopPageDots.h"
#include "game/ui/ShopScreen.h"
#include "tests/game/ui/GameUiFixture.h"

using namespace Orvane;
using Data::ShopItem;
using Engine::SceneObject;
using UI::ShopCarousel;
using UI::ShopGroup;
using UI::ShopItemCard;
using UI::ShopScreen;
using UI::ShopTab;

namespace {

constexpr int SLIDE_FRAMES = 12;  // 0.2 s at 60 frames a second

// The shipped "ShopScreen" template: groups Weapons (tabs Skins, two pages, and Rewards) and
// Squad (tab Colors), over the shipped catalogue.
class ShopTest : public Testing::GameUiFixture {
 protected:
  ShopTest() {
    SceneObject* ui = SceneObject::Create("UI", &TestScene());
    m_Shop = Engine::Instantiate("ShopScreen", &ui->GetTransform())->Get<ShopScreen>();
    Frames(2);
  }
  void Open() {
    m_Shop->Show();
    Frames(20);  // the panel's move is over
  }
  ShopGroup* Group(size_t i) const { return m_Shop->m_Groups[i].Get(); }
  ShopTab* Tab(size_t group, size_t tab) const { return Group(group)->m_Tabs[tab].Get(); }
  void Tap(const Engine::Component& c) { TapOn(*c.GetSceneObject().Get<Engine::RectTransform>()); }
  static bool Highlighted(const ShopTab* tab) {
    return tab->GetSceneObject().GetTransform().Find("Selected")->GetSceneObject().ActiveSelf();
  }
  ShopCarousel* Carousel(const ShopTab* tab) const { return tab->m_Container->FindInChildren<ShopCarousel>(true); }
  ShopItemCard* Card(const char* id) const {
    std::vector<ShopItemCard*> cards;
    m_Shop->GetSceneObject().FindAllInChildren<ShopItemCard>(cards, true);
    for (ShopItemCard* card : cards)
      if (card->m_Item && card->m_Item->Id() == id) return card;
    ADD_FAILURE() << id;
    return nullptr;
  }
  static std::string Shown(const ShopItemCard* card) {
    const SceneObject* state = card->ShownState();
    return state ? state->Name() : "none";
  }
  static std::string Text(const ShopItemCard* card, const char* path) {
    return card->GetSceneObject().GetTransform().Find(path)->GetSceneObject().Get<Engine::UiText>()->m_Text;
  }
  static Data::Local::PlayerData& Player() { return *Data::Local::PlayerData::Instance(); }
  std::vector<std::string> ShopReports() const {
    std::vector<std::string> names;
    for (const std::string& kind : Reports())
      if (kind.find("shop_") != std::string::npos) names.push_back(kind);
    return names;
  }

  ShopScreen* m_Shop = nullptr;
};

// The first opening shows the first group with its first tab; the buttons open groups and tabs
// (one of each at a time, their buttons highlighted), and a reopened shop comes back to the
// group and the tab opened last.
TEST_F(ShopTest, GroupsAndTabsComeBackAsTheyWereLeft) {
  ASSERT_EQ(m_Shop->m_Groups.size(), 2u);
  EXPECT_FALSE(m_Shop->Content()->ActiveSelf());
  Open();
  EXPECT_EQ(m_Shop->GetActiveGroup(), Group(0));
  EXPECT_EQ(Group(0)->GetActiveTab(), Tab(0, 0));
  EXPECT_FALSE(Group(1)->IsActive());
  EXPECT_FALSE(Tab(0, 1)->IsActive());
  EXPECT_TRUE(Highlighted(Group(0)) && Highlighted(Tab(0, 0)));
  EXPECT_EQ(m_Shop->LastActiveGroup(), nullptr);  // the first group opens by default only
  EXPECT_EQ(Group(0)->LastActiveTab(), nullptr);

  Tap(*Tab(0, 1));  // Rewards: the default first tab closes
  EXPECT_EQ(Group(0)->GetActiveTab(), Tab(0, 1));
  EXPECT_FALSE(Tab(0, 0)->IsActive());
  EXPECT_FALSE(Highlighted(Tab(0, 0)));
  Tap(*Group(1));  // Squad
  EXPECT_EQ(m_Shop->GetActiveGroup(), Group(1));
  EXPECT_FALSE(Group(0)->IsActive());
  EXPECT_TRUE(Highlighted(Group(1)));
  EXPECT_FALSE(Highlighted(Group(0)));

  TapOn(*m_Shop->Content()->GetTransform().Find("Panel/Close")->GetSceneObject().Get<Engine::RectTransform>());
  Frames(20);
  EXPECT_FALSE(m_Shop->Content()->ActiveSelf());
  Open();
  EXPECT_EQ(m_Shop->GetActiveGroup(), Group(1));
  Tap(*Group(0));
  EXPECT_EQ(Group(0)->GetActiveTab(), Tab(0, 1));  // Weapons remembers Rewards
  EXPECT_EQ(m_Shop->LastActiveGroup(), Group(0));
}

// The pages slide sideways in a straight line in 0.2 s to x = -(cell width x page), the page
// number moving as the slide starts; the ends go nowhere; the dots and arrows follow the page.
TEST_F(ShopTest, TheCarouselSlidesPageByPageWithItsDots) {
  Open();
  ShopCarousel* carousel = Carousel(Tab(0, 0));
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->PageCount(), 2);
  const auto* dots = carousel->GetSceneObject().Get<UI::ShopPageDots>();
  Engine::RectTransform& strip = *carousel->m_PageContainer;
  const float cell = carousel->m_PageGrid->m_CellSize.x;
  EXPECT_FLOAT_EQ(strip.Size().x, 2 * cell);
  EXPECT_FALSE(dots->m_PrevButton->ActiveSelf());
  carousel->PrevPage();  // the first page: nothing
  EXPECT_EQ(carousel->m_ActivePageIndex, 0);
  EXPECT_FALSE(carousel->IsSliding());

  TapOn(*dots->m_NextButton->Get<Engine::RectTransform>());
  EXPECT_EQ(carousel->m_ActivePageIndex, 1);
  EXPECT_LT(strip.m_AnchoredPosition.x, 0.0f);
  EXPECT_GT(strip.m_AnchoredPosition.x, -cell);
  Frames(SLIDE_FRAMES);
  EXPECT_FLOAT_EQ(strip.m_AnchoredPosition.x, -cell);
  EXPECT_EQ(carousel->ActivePage(), carousel->m_Pages[1].Get());
  EXPECT_EQ(dots->m_Dots[1]->m_Color, dots->m_ActiveColor);
  EXPECT_EQ(dots->m_Dots[0]->m_Color, dots->m_InactiveColor);
  EXPECT_FALSE(dots->m_Dots[2]->GetSceneObject().ActiveSelf());  // only two pages
  EXPECT_TRUE(dots->m_PrevButton->ActiveSelf());
  EXPECT_FALSE(dots->m_NextButton->ActiveSelf());
  carousel->NextPage();  // the last page: nothing
  EXPECT_EQ(carousel->m_ActivePageIndex, 1);

  // A single page shows no dots and no arrows.
  Tap(*Tab(0, 1));
  const auto* single = Carousel(Tab(0, 1))->GetSceneObject().Get<UI::ShopPageDots>();
  for (const auto& dot : single->m_Dots) EXPECT_FALSE(dot->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(single->m_PrevButton->ActiveSelf() || single->m_NextButton->ActiveSelf());
}

// Three pages 1080 wide: page 2 is at -2160; a second press during a slide starts from wherever
// the strip is and still takes 0.2 s.
TEST_F(ShopTest, ASecondPressDuringASlideCarriesOnFromWhereTheStripIs) {
  SceneObject* root = SceneObject::Create("Carousel", &TestScene());
  SceneObject* strip = root->CreateChild("Strip");
  auto* rect = strip->AddComponent<Engine::RectTransform>();
  auto* grid = strip->AddComponent<Engine::GridLayoutGroup>();
  grid->m_CellSize = {1080, 500};
  auto* carousel = root->AddComponent<ShopCarousel>();
  carousel->m_PageContainer = Engine::Ref<Engine::RectTransform>(rect);
  carousel->m_PageGrid = Engine::Ref<Engine::GridLayoutGroup>(grid);
  for (int i = 0; i < 3; ++i)
    carousel->m_Pages.emplace_back(strip->CreateChild("Page")->AddComponent<UI::ShopCarouselPage>());
  Frames(1);
  EXPECT_FLOAT_EQ(rect->m_SizeDelta.x, 3 * 1080);
  carousel->NextPage();
  Frames(SLIDE_FRAMES / 2);
  const float midway = rect->m_AnchoredPosition.x;
  EXPECT_LT(midway, -300.0f);
  EXPECT_GT(midway, -800.0f);
  carousel->NextPage();
  EXPECT_EQ(carousel->m_ActivePageIndex, 2);
  Frames(1);
  EXPECT_LT(rect->m_AnchoredPosition.x, midway);
  EXPECT_GT(rect->m_AnchoredPosition.x, -2160.0f);
  Frames(SLIDE_FRAMES);
  EXPECT_FLOAT_EQ(rect->m_AnchoredPosition.x, -2160.0f);
}

// Coins pay an item at once, each rewarded ad pays one of an ads item, progressive items open
// at their level, prizes and offers stay locked and say how they are won; a card is greyed out
// while too dear. What is bought is put in use, and a press on an owned item puts it in use.
TEST_F(ShopTest, CardsSellWhatTheCoinsAndTheLevelAllow) {
  Player().m_Data.m_Currencies.m_Coin.m_Value = 2000;
  Player().m_Data.m_CurrentLevelIndex = 4;  // level 5
  Open();
  struct Case {
    const char* id;
    const char* state;
    const char* label;
  };
  // Cards refresh as their tab comes on: the Skins tab is open, the Rewards tab is checked
  // once it is.
  auto check = [this](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      const ShopItemCard* card = Card(c.id);
      EXPECT_EQ(Shown(card), c.state) << c.id;
      if (Shown(card) == "Locked") EXPECT_EQ(Text(card, "States/Locked/Pill/Label"), c.label) << c.id;
      if (Shown(card) == "Locked")
        EXPECT_EQ(Text(card, "States/Locked/Hint"), c.label + std::strlen(c.label) + 1) << c.id;
      if (Shown(card) == "Buy") EXPECT_EQ(Text(card, "States/Buy/Price"), c.label) << c.id;
      if (Shown(card) == "Expensive") EXPECT_EQ(Text(card, "States/Expensive/Price"), c.label) << c.id;
    }
  };
  check({{"SkinClassic", "InUse", ""},
         {"SkinGold", "Buy", "1.5K"},
         {"SkinNeon", "Expensive", "2.5K"},
         {"SkinCamo", "Expensive", "3.5K"},
         {"SkinRuby", "Locked", "LVL 10\0"}});

  Tap(*Card("SkinGold"));
  EXPECT_EQ(Player().m_Data.m_Currencies.m_Coin.m_Value, 500);
  EXPECT_EQ(Card("SkinGold")->m_Item->GetState(), ShopItem::State::Purchased);
  EXPECT_EQ(Shown(Card("SkinGold")), "InUse");
  EXPECT_EQ(Shown(Card("SkinClassic")), "Owned");
  EXPECT_EQ(Data::ShopData::Instance()->Selected(ShopItem::Slot::Weapon), Card("SkinGold")->m_Item);

  Tap(*Tab(0, 1));
  check({{"SkinShadow", "Locked", "PRIZE\0BEAT\nLEVEL 8"},
         {"SkinInferno", "Locked", "OFFER 0/3\0WIN 3\nIN A ROW"},
         {"SkinPlasma", "Buy", "0/3"}});
  ShopItemCard* plasma = Card("SkinPlasma");
  for (const char* shown : {"1/3", "2/3"}) {
    Tap(*plasma);
    EXPECT_EQ(Text(plasma, "States/Buy/Price"), shown);
  }
  Tap(*plasma);
  EXPECT_EQ(Shown(plasma), "InUse");
  Tap(*Tab(0, 0));
  EXPECT_EQ(Shown(Card("SkinGold")), "Owned");
  Tap(*Card("SkinGold"));  // owned: back in use, for nothing
  EXPECT_EQ(Shown(Card("SkinGold")), "InUse");
  EXPECT_EQ(Player().m_Data.m_Currencies.m_Coin.m_Value, 500);
  EXPECT_EQ(ShopReports(), (std::vector<std::string>{"shop_SkinGold", "rw_shop_SkinPlasma", "rw_shop_SkinPlasma",
                                                     "rw_shop_SkinPlasma"}));
}

// A press the card cannot answer (too few coins, a locked item) changes nothing and is refused
// where the player sees and hears it: the panel flashes red and eases back, and the refusal's
// buzz and shake play.
TEST_F(ShopTest, APressThatCannotBuyIsRefusedOutLoud) {
  Player().m_Data.m_Currencies.m_Coin.m_Value = 100;
  Open();
  ShopItemCard* neon = Card("SkinNeon");
  ASSERT_EQ(Shown(neon), "Expensive");
  Engine::Image* pill = neon->ShownState()->Get<Engine::Image>();
  const Engine::Color grey = pill->m_Color;
  auto* refusal = neon->m_RefuseFeedback.Get();
  ASSERT_NE(refusal, nullptr);
  Tap(*neon);
  EXPECT_EQ(neon->Refusals(), 1);
  EXPECT_EQ(Shown(neon), "Expensive");
  EXPECT_TRUE(refusal->IsPlaying());
  EXPECT_GT(pill->m_Color.r, pill->m_Color.g + 0.3f);  // red
  EXPECT_EQ(neon->m_Item->m_DynamicData.m_PaidAmount, 0);
  EXPECT_EQ(Player().m_Data.m_Currencies.m_Coin.m_Value, 100);
  EXPECT_TRUE(m_Log.Contains("Insufficient Coin (SkinNeon)"));
  Frames(40);
  EXPECT_EQ(pill->m_Color, grey);
  Tap(*Card("SkinRuby"));  // locked
  EXPECT_EQ(Card("SkinRuby")->Refusals(), 1);
  EXPECT_EQ(Card("SkinRuby")->m_Item->GetState(), ShopItem::State::Locked);
  EXPECT_TRUE(ShopReports().empty());
}

// A shop without groups, a group without tabs and a card without its item are each one error
// line naming the object; the shop still opens.
TEST_F(ShopTest, MissingGroupsTabsAndItemsAreOneLineEach) {
  SceneObject* object = SceneObject::Create("EmptyShop", &TestScene());
  SceneObject* content = object->CreateChild("Content");
  SceneObject* groupObject = content->CreateChild("Group");
  auto* group = groupObject->AddComponent<ShopGroup>();
  group->m_Container = Engine::Ref<SceneObject>(content->CreateChild("Panel"));
  object->CreateChild("Card")->AddComponent<ShopItemCard>();
  // A second shop: the shipped one stays the instance; this one is driven directly.
  auto* empty = object->AddComponent<ShopScreen>();
  Frames(2);
  empty->Show();
  EXPECT_EQ(m_Log.Count("[EmptyShop] The shop needs at least one group"), 1u);
  group->Show();
  EXPECT_TRUE(group->IsActive());
  EXPECT_EQ(m_Log.Count("[EmptyShop/Content/Group] A shop group needs at least one tab"), 1u);
  EXPECT_EQ(m_Log.Count("[EmptyShop/Card] A shop card needs its item"), 1u);
}

}  // namespace
