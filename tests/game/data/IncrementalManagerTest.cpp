/*
 * Covers buying upgrades: the manager holds tables of steps with costs and values, and the
 * player's record holds the coins and the step reached in each table. Init joins the two, so saved
 * entries have to be in the record before it is called. IncrementValue then checks the property,
 * its last step and the price, takes the coins, moves the step on, tells its listeners and writes
 * the save. The tests look at both sides, and one of them at the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/PersistentData.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using IncrementalIdle::IncrementalManager;

namespace {

class IncrementalManagerTest : public Testing::GameFixture {
 protected:
  // Loads the player but leaves Init to each test, so that a test can first put its own saved
  // steps into the record.
  IncrementalManagerTest() {
    m_Manager = Engine::SceneObject::Create("Incremental", &TestScene())->AddComponent<IncrementalManager>();
    m_Player = Data::Local::PlayerData::Instance();
    m_Player->LoadData();
  }
  // Returns a reference into the record, so assigning to it sets the balance directly, past any
  // limit or report.
  int64_t& Coins() { return m_Player->m_Data.m_Currencies.m_Coin.m_Value; }
  IncrementalManager* m_Manager;
  Data::Local::PlayerData* m_Player;
};

TEST_F(IncrementalManagerTest, NewPlayerGetsOneSavedEntryPerProperty) {
  m_Manager->Init();
  const auto& saved = m_Player->m_Data.m_IncrementalData.m_Data;
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[0].m_Id, "Damage");
  for (const auto& entry : saved) EXPECT_EQ(entry.m_LevelIndex, 0);
}

TEST_F(IncrementalManagerTest, PurchasesSpendExactlyAndStopAtTheLimits) {
  m_Manager->Init();
  IncrementalIdle::IncrementalProperty* damage = m_Manager->GetProperty("Damage");
  ASSERT_NE(damage, nullptr);
  // Read before buying, because GetNextValue moves on to the following step once the purchase is
  // made.
  const int64_t cost = damage->GetNextValue()->m_Cost;
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    void On(const std::string& id, const IncrementalIdle::IncrementalValue& value) {
      heard->push_back(id + "=" + std::to_string(value.m_Value));
    }
  } listener{&heard};
  m_Manager->onPropertyUpgraded.Add(
      Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>::Bind(&listener, &Listener::On));

  // One coin short: the refusal has to leave both the step and the balance alone.
  Coins() = cost - 1;
  m_Manager->IncrementValue("Damage");
  EXPECT_TRUE(m_Log.Contains("Insufficient Coin (Damage)"));
  EXPECT_EQ(damage->m_CurrentValueIndex, 0);
  EXPECT_EQ(Coins(), cost - 1);

  Coins() = cost;  // exactly enough
  m_Manager->IncrementValue("Damage");
  EXPECT_EQ(damage->m_CurrentValueIndex, 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(m_Player->m_Data.m_IncrementalData.m_Data[0].m_LevelIndex, 1);
  ASSERT_EQ(heard.size(), 1u);
  // Tests for a prefix, since std::to_string writes the float as 1.500000. The listener gets the
  // value just reached, not the one left behind.
  EXPECT_EQ(heard[0].rfind("Damage=1.5", 0), 0u);

  // Index 1 becomes the last of two steps. The million coins make sure that the step, and not the
  // price, is what refuses the purchase.
  damage->m_Values.resize(2);  // now at the last step
  Coins() = 1000000;
  m_Manager->IncrementValue("Damage");
  EXPECT_TRUE(m_Log.Contains("Max Level (Damage)"));
  EXPECT_EQ(Coins(), 1000000);

  m_Manager->IncrementValue("Speed");
  EXPECT_TRUE(m_Log.Contains("[Incremental] Property Not Found (Speed)"));
}

// A purchase is on disk as soon as it is made (its coins are reported at once, and a kill
// before the next save must not give them back); a refused one writes nothing.
TEST_F(IncrementalManagerTest, APurchaseIsSavedAtOnceAndARefusedOneWritesNothing) {
  m_Manager->Init();
  IncrementalIdle::IncrementalProperty* range = m_Manager->GetProperty("Range");
  ASSERT_NE(range, nullptr);
  const int64_t cost = range->GetNextValue()->m_Cost;
  // Gives an empty text when there is no file, which is how the refused purchase is recognised.
  const auto saved = [] {
    std::string text, error;
    Engine::PersistentData::ReadAll(Data::Local::PlayerData::FilePath(), text, error);
    return text;
  };
  // Any file found from here on must have been written by IncrementValue.
  std::filesystem::remove(Data::Local::PlayerData::FilePath());
  Coins() = cost - 1;
  m_Manager->IncrementValue("Range");
  EXPECT_EQ(saved(), "");

  Coins() = cost + 5;
  m_Manager->IncrementValue("Range");
  const std::string file = saved();
  EXPECT_NE(file.find(R"({"m_Id":"Range","m_LevelIndex":1})"), std::string::npos) << file;
  // Paying cost out of cost + 5 leaves 5, so the new step and the reduced balance reach the disk
  // in the same save.
  EXPECT_NE(file.find(R"("m_Coin":{"m_Value":5,)"), std::string::npos) << file;
}

TEST_F(IncrementalManagerTest, SavedStepsJoinTheTablesAndSurviveTableChanges) {
  // Three kinds of saved entry: a step within its table, an id that no table has, and a step far
  // past the end of its table.
  m_Player->m_Data.m_IncrementalData.m_Data = {{"Range", 3}, {"Gone", 2}, {"Money", 99}};
  m_Manager->Init();
  EXPECT_EQ(m_Manager->GetProperty("Range")->m_CurrentValueIndex, 3);
  EXPECT_EQ(m_Manager->GetProperty("Damage")->m_CurrentValueIndex, 0);  // no saved entry: the remote step
  // A step past a shortened table is held at its last step.
  auto* money = m_Manager->GetProperty("Money");
  EXPECT_EQ(money->m_CurrentValueIndex, static_cast<int>(money->m_Values.size()) - 1);
  ASSERT_NE(money->GetCurrentValue(), nullptr);
  // The next purchase rewrites the saved list to match the tables.
  Coins() = 1000;
  m_Manager->IncrementValue("Damage");
  const auto& saved = m_Player->m_Data.m_IncrementalData.m_Data;
  ASSERT_EQ(saved.size(), 5u);
  // The list now follows the order of the tables: Range, first in the old save, is third, and Gone
  // has been dropped.
  EXPECT_EQ(saved[2].m_Id, "Range");
  EXPECT_EQ(saved[2].m_LevelIndex, 3);
}

}  // namespace
