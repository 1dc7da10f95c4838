#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PersistentData.h"
#include "game/data/PlayerData.h"
#include "game/data/ShopData.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Data::ShopData;
using Data::ShopItem;

namespace {

class ShopDataTest : public Testing::GameFixture {
 protected:
  // Every change the shipped catalogue announces, in order ("payout SkinGold 100").
  void Listen(ShopData& data) {
    // Builds a handler for one kind of change. The inner lambda keeps only a pointer to the label,
    // which is fine for string literals because they live as long as the program.
    auto record = [this](const char* what) {
      return [this, what](ShopItem* item) { m_Heard.push_back(std::string(what) + " " + item->Id()); };
    };
    data.onItemLocked.Add(Core::Callback<ShopItem*>::Make(this, 1, record("locked")));
    data.onItemUnlocked.Add(Core::Callback<ShopItem*>::Make(this, 2, record("unlocked")));
    data.onItemPurchased.Add(Core::Callback<ShopItem*>::Make(this, 3, record("purchased")));
    data.onItemPayout.Add(Core::Callback<ShopItem*, int32_t>::Make(this, 4, [this](ShopItem* item, int32_t amount) {
      m_Heard.push_back("payout " + item->Id() + " " + std::to_string(amount));
    }));
  }
  std::vector<std::string> m_Heard;
};

TEST_F(ShopDataTest, TheShippedCatalogueLoadsWholeAndInOrder) {
  ShopData* data = ShopData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_Items.size(), 17u);
  EXPECT_EQ(data->m_Categories, (std::vector<std::string>{"Skins", "Rewards", "Colors"}));
  const std::vector<ShopItem*> skins = data->GetCategoryItems("Skins");
  ASSERT_EQ(skins.size(), 8u);
  EXPECT_EQ(skins.front()->Id(), "SkinClassic");
  EXPECT_EQ(skins.back()->Id(), "SkinRoyal");
  EXPECT_EQ(data->FindById("SkinClassic")->GetState(), ShopItem::State::Purchased);
  EXPECT_FALSE(m_Log.Contains("Shop catalogue"));
  EXPECT_FALSE(m_Log.Contains("Data asset"));
}

TEST_F(ShopDataTest, PaymentsAddUpAndThePurchaseCompletesItself) {
  ShopData* data = ShopData::Instance();
  ASSERT_NE(data, nullptr);
  Listen(*data);
  ShopItem* gold = data->FindById("SkinGold");    // 1500 coins
  ShopItem* free = data->FindById("SkinShadow");  // a prize: price 0
  ASSERT_TRUE(gold && free);
  gold->Unlock();
  gold->Payout(1000);
  EXPECT_EQ(gold->Remaining(), 500);
  EXPECT_EQ(gold->GetState(), ShopItem::State::Unlocked);
  // 1000 + 900 = 1900, which is 400 more than the price.
  gold->Payout(900);  // past the price: cut back to it
  EXPECT_EQ(gold->m_DynamicData.m_PaidAmount, 1500);
  EXPECT_EQ(gold->GetState(), ShopItem::State::Purchased);
  // An item priced 0 is complete as soon as the paid 0 reaches it. It was not unlocked beforehand,
  // and the payment goes through all the same.
  free->Payout(0);
  gold->Lock();  // no state is checked: a purchased item locks again
  // The second payment is announced as the 900 offered, not the 500 that counted. The payment is
  // heard before the purchase it completes.
  EXPECT_EQ(m_Heard, (std::vector<std::string>{"unlocked SkinGold", "payout SkinGold 1000", "payout SkinGold 900",
                                               "purchased SkinGold", "payout SkinShadow 0", "purchased SkinShadow",
                                               "locked SkinGold"}));
}

TEST_F(ShopDataTest, TheNextLockedItemUnlocksAtALaterLevel) {
  ShopData data;
  ShopItem items[4];
  const int levels[] = {3, 5, 8, 9};
  const char* categories[] = {"A", "A", "A", "B"};
  for (int i = 0; i < 4; ++i) {
    items[i].m_StaticData.m_Id = "item" + std::to_string(i);
    items[i].m_StaticData.m_CategoryId = categories[i];
    items[i].m_DynamicData.m_UnlockLevel = levels[i];
    data.m_Items.push_back(&items[i]);
  }
  struct Case {
    int levelIndex;
    const char* category;
    const ShopItem* expected;
  };
  // The index counts from 0 and unlock levels from 1, and an item must unlock strictly later than
  // the current level. Index 2 is level 3, so the item for level 3 is passed over and the one for
  // level 5 is found. Index 7 is level 8, which leaves nothing in A but still the level 9 item in
  // B.
  for (const Case& c : {Case{0, "A", &items[0]}, Case{2, "A", &items[1]}, Case{4, "A", &items[2]},
                        Case{7, "A", nullptr}, Case{7, "B", &items[3]}, Case{8, "B", nullptr}})
    EXPECT_EQ(data.GetNextLockedItem(c.levelIndex, c.category), c.expected) << c.levelIndex << " " << c.category;
  // Without a category the search covers all items, so the level 9 item of B is found where A
  // alone had none.
  EXPECT_EQ(data.GetNextLockedItem(7), &items[3]);
  EXPECT_EQ(data.GetNextLockedItem(8), nullptr);
}

// What the player bought, paid towards and put in use is saved with the player's record and
// comes back after a restart; a choice that is no longer owned, and ids the catalogue lacks,
// fall back to what the catalogue has; a new game starts from the catalogue as authored.
TEST_F(ShopDataTest, PurchasesAndChoicesComeBackAfterARestart) {
  Engine::PersistentData::EnsureFolder();
  auto* player = Data::Local::PlayerData::Instance();
  player->LoadData();
  ShopData* data = ShopData::Instance();
  ShopItem* gold = data->FindById("SkinGold");
  ShopItem* red = data->FindById("SquadRed");
  EXPECT_EQ(data->Selected(ShopItem::Slot::Weapon)->Id(), "SkinClassic");
  EXPECT_EQ(data->Selected(ShopItem::Slot::Squad)->Id(), "SquadBlue");
  EXPECT_FALSE(data->Select(gold));  // not owned
  const uint32_t looks = data->LookVersion();
  gold->Purchase();
  red->Purchase();
  data->FindById("SkinPlasma")->Payout(2);  // two of three ads watched
  EXPECT_TRUE(data->Select(gold));
  EXPECT_TRUE(data->Select(red));
  EXPECT_GT(data->LookVersion(), looks);
  player->m_Data.m_ShopData.m_Selected.push_back("NoSuchItem");
  ASSERT_TRUE(player->SaveData());

  Restart();
  player = Data::Local::PlayerData::Instance();
  data = ShopData::Instance();
  EXPECT_EQ(data->FindById("SkinGold")->GetState(), ShopItem::State::Locked);  // the catalogue as authored
  player->LoadData();
  EXPECT_EQ(data->FindById("SkinGold")->GetState(), ShopItem::State::Purchased);
  EXPECT_EQ(data->FindById("SkinPlasma")->m_DynamicData.m_PaidAmount, 2);
  EXPECT_EQ(data->FindById("SkinClassic")->GetState(), ShopItem::State::Purchased);
  EXPECT_EQ(data->Selected(ShopItem::Slot::Weapon)->Id(), "SkinGold");
  EXPECT_EQ(data->Selected(ShopItem::Slot::Squad)->Id(), "SquadRed");
  data->FindById("SkinGold")->Lock();  // no longer owned: the first owned skin shows
  EXPECT_EQ(data->Selected(ShopItem::Slot::Weapon)->Id(), "SkinClassic");

  player->ResetData();
  EXPECT_EQ(data->FindById("SquadRed")->GetState(), ShopItem::State::Locked);
  EXPECT_EQ(data->Selected(ShopItem::Slot::Squad)->Id(), "SquadBlue");
}

// What makes items available, by the saved level index and the wins in a row: sold ones at
// once, progressive ones at their level number, special offers after their wins in a row (then
// sold, here for nothing), prizes given on completing their level.
TEST_F(ShopDataTest, ItemsBecomeAvailableByLevelWinsInARowAndPrizes) {
  ShopData* data = ShopData::Instance();
  struct Case {
    int32_t levelIndex, winStreak;
    const char* id;
    ShopItem::State state;
  };
  const Case cases[] = {
      {0, 0, "SkinGold", ShopItem::State::Unlocked},    {3, 0, "SkinCamo", ShopItem::State::Locked},
      {4, 0, "SkinCamo", ShopItem::State::Unlocked},    {0, 2, "SkinInferno", ShopItem::State::Locked},
      {0, 3, "SkinInferno", ShopItem::State::Unlocked}, {0, 4, "SquadBlack", ShopItem::State::Locked},
      {0, 5, "SquadBlack", ShopItem::State::Unlocked},  {7, 0, "SkinShadow", ShopItem::State::Locked},
      {8, 0, "SkinShadow", ShopItem::State::Purchased},
  };
  for (const Case& c : cases) {
    data->Restore({});
    data->UnlockEarned(c.levelIndex, c.winStreak);
    EXPECT_EQ(data->FindById(c.id)->GetState(), c.state) << c.id << " at " << c.levelIndex << ", " << c.winStreak;
  }
  EXPECT_EQ(data->FindById("SkinInferno")->Remaining(), 0);
}

}  // namespace
