#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/PersistentData.h"
#include "game/core/EventManager.h"
#include "game/data/PlayerData.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Data::Local::PlayerData;

namespace {

const char* const NEW_GAME =
    R"({"m_CurrentLevelIndex":0,"m_FinishHighScore":-1,"m_LevelLoopCount":0,"m_EndingArriveCount":0,)"
    R"("m_Settings":{"m_IsSoundOn":true,"m_IsHapticOn":true},"m_Currencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_InGameCurrencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},"m_IncrementalData":{"m_Data":[]}})";

class PlayerDataTest : public Testing::GameFixture {
 protected:
  PlayerDataTest() {
    Engine::PersistentData::EnsureFolder();
    m_Player = PlayerData::Instance();
  }
  std::string ReadFile(const std::filesystem::path& path) {
    std::string text, error;
    Engine::PersistentData::ReadAll(path, text, error);
    return text;
  }
  void WriteSave(const std::string& text) { std::ofstream(PlayerData::FilePath()) << text; }
  std::vector<std::filesystem::path> AsideFiles() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(m_DataDir))
      if (entry.path().filename().string().rfind("data.json.unreadable-", 0) == 0) files.push_back(entry.path());
    return files;
  }
  PlayerData* m_Player;
};

TEST_F(PlayerDataTest, NewGameIsCreatedAndSavedAsTheCompactRecord) {
  ASSERT_NE(m_Player, nullptr);
  m_Player->LoadData();
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Can't Load. New Data Created"));
  EXPECT_EQ(m_Player->m_Data.m_FinishHighScore, -1);
  ASSERT_TRUE(m_Player->SaveData());
  EXPECT_EQ(ReadFile(PlayerData::FilePath()), NEW_GAME);
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Saved " + PlayerData::FilePath().string()));
}

TEST_F(PlayerDataTest, LoadsAnyKeyOrderDropsUnknownKeysKeepsDefaults) {
  WriteSave(R"( { "m_Currencies": {"m_Coin": {"m_Value": 120}}, "m_Extra": [1, 2],
                 "m_IncrementalData": {"m_Data": [{"m_LevelIndex": 2, "m_Id": "Damage"}]},
                 "m_CurrentLevelIndex": 4 } )");
  m_Player->LoadData();
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Loaded " + PlayerData::FilePath().string()));
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 4);
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, 120);
  EXPECT_EQ(m_Player->m_Data.m_FinishHighScore, -1);
  EXPECT_TRUE(m_Player->m_Data.m_Settings.m_IsSoundOn);
  m_Player->SaveData();
  const std::string saved = ReadFile(PlayerData::FilePath());
  EXPECT_EQ(saved.find("m_Extra"), std::string::npos);
  EXPECT_NE(saved.find(R"({"m_Id":"Damage","m_LevelIndex":2})"), std::string::npos);
}

TEST_F(PlayerDataTest, BadSavesAreKeptAsideAndANewRecordStarts) {
  const char* const bad[] = {
      R"({"m_CurrentLevelIndex": 3, "m_Curr)",              // truncated
      "not json at all",                                    // not JSON
      R"({"m_CurrentLevelIndex": "three"})",                // wrong type
      R"({"m_Currencies": {"m_Coin": {"m_Value": 1.5}}})",  // a fraction where coins are whole
      R"([1, 2, 3])",                                       // not a record
  };
  for (const char* text : bad) {
    for (const auto& old : AsideFiles()) std::filesystem::remove(old);
    WriteSave(text);
    m_Log.Clear();
    m_Player->m_Data.m_CurrentLevelIndex = 9;
    m_Player->LoadData();
    EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 0) << text;
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u) << text;
    EXPECT_EQ(ReadFile(aside[0]), text);  // nothing the player had is lost
    EXPECT_FALSE(std::filesystem::exists(PlayerData::FilePath()));
    EXPECT_TRUE(m_Log.Contains("it was kept as " + aside[0].string())) << text;
    EXPECT_TRUE(m_Log.Contains(PlayerData::FilePath().string() + " is not valid")) << text;
  }
}

TEST_F(PlayerDataTest, EmptyFileGivesANewRecordWithoutMovingIt) {
  WriteSave("");
  m_Player->LoadData();
  EXPECT_TRUE(m_Log.Contains(" Player Data Loaded "));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 0);
}

TEST_F(PlayerDataTest, FailedSaveKeepsTheRecordAndTheOldFile) {
  m_Player->LoadData();
  m_Player->m_Data.m_CurrentLevelIndex = 2;
  ASSERT_TRUE(m_Player->SaveData());
  std::filesystem::create_directory(PlayerData::FilePath().string() + ".tmp");  // every write now fails
  m_Player->m_Data.m_CurrentLevelIndex = 5;
  EXPECT_FALSE(m_Player->SaveData());
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Can't Save"));
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 5);
  EXPECT_NE(ReadFile(PlayerData::FilePath()).find("\"m_CurrentLevelIndex\":2,"), std::string::npos);
  std::filesystem::remove(PlayerData::FilePath().string() + ".tmp");
  EXPECT_TRUE(m_Player->SaveData());  // the next save tries again
}

TEST_F(PlayerDataTest, CoinPursesReportTransactions) {
  Engine::SceneObject::Create("Bus", &TestScene())->AddComponent<Managers::EventManager>();
  m_Player->LoadData();
  m_Player->m_Data.m_CurrentLevelIndex = 1;
  m_Player->IncreaseCoin(50, "test");
  m_Player->DecreaseCoin(80, "incremental_Damage_payout");  // no lower bound here
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, -30);
  m_Player->IncreaseInGameCoin(7, "interacted_collectible", true, nullptr);
  EXPECT_EQ(m_Player->m_Data.m_InGameCurrencies.m_Coin.m_Value, 0);  // arrives with the coin burst
  EXPECT_EQ(Events().back(), "OnCollectMoney _amount=7 _isUIEffectActive=true _uiEffectStartTransform=none");
  Frames(70);
  EXPECT_EQ(m_Player->m_Data.m_InGameCurrencies.m_Coin.m_Value, 7);
  m_Player->CreateInGameCurrencies();
  m_Player->SaveInGameCurrencies();
  const std::string analytics = ReadFile(m_DataDir / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("currency":"coin","amount":-80,"balance":-30,"source":"incremental_Damage_payout")"),
            std::string::npos);
  EXPECT_NE(analytics.find(R"("level":2,"currency":"ingame_coin","amount":7,"balance":-30)"), std::string::npos);
  EXPECT_NE(analytics.find(R"("currency":"coin","amount":0,"balance":-30,"source":"ingame_coin_save")"),
            std::string::npos);
}

}  // namespace
