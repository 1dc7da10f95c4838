/*
 * Tests how the player's record is loaded from and saved to one JSON file, mostly with damaged or
 * unusual input. A test writes a file, calls LoadData and then looks at three places: the record
 * in memory, the warnings in m_Log and the data folder, where a save that cannot be used is moved
 * aside. The rule behind most cases is that a bad field costs just that field, and a file that
 * cannot be read at all is kept under another name. Saves must be readable by the next load, and a
 * failed save must leave the old file as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <limits>

#include "engine/services/PersistentData.h"
#include "game/core/EventManager.h"
#include "game/data/PlayerData.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Data::Local::PlayerData;

namespace {

// The exact bytes of a fresh record, compared as a whole. A new field, another default or another
// order of fields has to be made here too.
const char* const NEW_GAME =
    R"({"m_CurrentLevelIndex":0,"m_FinishHighScore":-1,"m_LevelLoopCount":0,"m_EndingArriveCount":0,)"
    R"("m_Settings":{"m_IsSoundOn":true,"m_IsHapticOn":true,"m_Quality":-1,"m_AutoQuality":2},"m_Currencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
    R"("m_InGameCurrencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},"m_IncrementalData":{"m_Data":[]},)"
    R"("m_TutorialsDone":[],"m_ShopData":{"m_Items":[],"m_Selected":[],"m_WinStreak":0}})";

class PlayerDataTest : public Testing::GameFixture {
 protected:
  PlayerDataTest() {
    // WriteSave uses a plain ofstream, which does not create folders, so the folder has to be
    // there first.
    Engine::PersistentData::EnsureFolder();
    m_Player = PlayerData::Instance();
  }
  // Drops the error and returns whatever was read, so a missing or refused file shows up as an
  // empty text.
  std::string ReadFile(const std::filesystem::path& path) {
    std::string text, error;
    Engine::PersistentData::ReadAll(path, text, error);
    return text;
  }
  // The stream is a temporary: it is flushed and closed at the end of the statement, before
  // LoadData can read the file.
  void WriteSave(const std::string& text) { std::ofstream(PlayerData::FilePath()) << text; }
  std::vector<std::filesystem::path> AsideFiles() {
    std::vector<std::filesystem::path> files;
    // Matches by prefix, because the rest of the name is chosen when the file is moved.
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

TEST_F(PlayerDataTest, LoadsAnyKeyOrderKeepsUnknownKeysAndDefaults) {
  // Keys out of order, extra spaces, missing fields, and keys the record does not have at two
  // depths: m_Gem inside m_Currencies and m_Extra at the top.
  WriteSave(R"( { "m_Currencies": {"m_Coin": {"m_Value": 120}, "m_Gem": {"m_Value": 3}}, "m_Extra": [1, 2],
                 "m_IncrementalData": {"m_Data": [{"m_LevelIndex": 2, "m_Id": "Damage"}]},
                 "m_CurrentLevelIndex": 4 } )");
  m_Player->LoadData();
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Loaded " + PlayerData::FilePath().string()));
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 4);
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, 120);
  EXPECT_EQ(m_Player->m_Data.m_FinishHighScore, -1);
  EXPECT_TRUE(m_Player->m_Data.m_Settings.m_IsSoundOn);
  m_Player->m_Data.m_CurrentLevelIndex = 5;
  m_Player->SaveData();
  // What a newer version wrote survives this one's save, after the record's own keys.
  const std::string saved = ReadFile(PlayerData::FilePath());
  // An unknown key is written back inside the object it was read from, after that object's known
  // fields, and the missing m_MaxValue is filled in with its default.
  EXPECT_NE(saved.find(R"("m_Currencies":{"m_Coin":{"m_Value":120,"m_MaxValue":0},"m_Gem":{"m_Value":3}})"),
            std::string::npos)
      << saved;
  EXPECT_NE(
      saved.find(
          R"("m_IncrementalData":{"m_Data":[{"m_Id":"Damage","m_LevelIndex":2}]},"m_TutorialsDone":[],"m_ShopData":)"),
      std::string::npos)
      << saved;
  EXPECT_NE(saved.find(R"("m_WinStreak":0},"m_Extra":[1,2]})"), std::string::npos) << saved;
  EXPECT_EQ(saved.rfind(R"({"m_CurrentLevelIndex":5,)", 0), 0u) << saved;
  m_Player->ResetData();  // a new game starts without them
  // No SaveData is called here: ResetData writes the file itself.
  EXPECT_EQ(ReadFile(PlayerData::FilePath()), NEW_GAME);
}

TEST_F(PlayerDataTest, ValuesPastWhatTheGameCanLiveWithAreReplacedWithAWarning) {
  using Data::Local::MAX_COINS;
  using Data::Local::MAX_LEVEL_INDEX;
  // Both level and coins are checked in every case, so the one that the text leaves out must stay
  // at 0.
  struct Case {
    const char* text;
    const char* field;
    int32_t level;
    int64_t coins;
    const char* used;
  };
  // The values fail in different ways: 2147483647 fits the field's type but passes the game's
  // limit, 18446744073709551615 fits only an unsigned 64-bit integer, and 1e300 fits no integer
  // type, so it has to be compared before it is converted. Each is moved to the nearest limit and
  // not to the default.
  const Case cases[] = {
      {R"({"m_CurrentLevelIndex": 2147483647})", "m_CurrentLevelIndex", MAX_LEVEL_INDEX, 0, "1000000"},
      {R"({"m_CurrentLevelIndex": 1e300})", "m_CurrentLevelIndex", MAX_LEVEL_INDEX, 0, "1000000"},
      {R"({"m_CurrentLevelIndex": -1e300})", "m_CurrentLevelIndex", 0, 0, "0"},
      {R"({"m_CurrentLevelIndex": -3})", "m_CurrentLevelIndex", 0, 0, "0"},
      {R"({"m_CurrentLevelIndex": 18446744073709551615})", "m_CurrentLevelIndex", MAX_LEVEL_INDEX, 0, "1000000"},
      {R"({"m_Currencies": {"m_Coin": {"m_Value": 1e300}}})", "m_Currencies.m_Coin.m_Value", 0, MAX_COINS,
       "1000000000000000"},
      {R"({"m_Currencies": {"m_Coin": {"m_Value": 9223372036854775807}}})", "m_Currencies.m_Coin.m_Value", 0, MAX_COINS,
       "1000000000000000"},
      {R"({"m_Currencies": {"m_Coin": {"m_Value": -9223372036854775808}}})", "m_Currencies.m_Coin.m_Value", 0,
       -MAX_COINS, "-1000000000000000"},
  };
  for (const Case& c : cases) {
    WriteSave(c.text);
    // Cleared for each case, so the count of one warning below belongs to this load alone.
    m_Log.Clear();
    m_Player->LoadData();
    EXPECT_TRUE(AsideFiles().empty()) << c.text;  // a value out of range is no reason to drop the save
    EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, c.level) << c.text;
    EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, c.coins) << c.text;
    // One warning naming the file, the field, the value read and the value used.
    EXPECT_EQ(m_Log.Count(PlayerData::FilePath().string() + ": field \"" + c.field + "\": "), 1u) << c.text;
    EXPECT_TRUE(m_Log.Contains(std::string("; ") + c.used + " is used instead")) << c.text;
  }
  // Whatever the save held, the game's arithmetic on it cannot overflow.
  m_Player->IncreaseCoin(std::numeric_limits<int64_t>::max(), "test");
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, MAX_COINS);
  m_Player->DecreaseCoin(MAX_COINS, "test");
  m_Player->DecreaseCoin(MAX_COINS, "test");
  m_Player->DecreaseCoin(MAX_COINS, "test");
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, -MAX_COINS);

  std::string many = R"({"m_IncrementalData": {"m_Data": [)";
  // 1e9 is a whole number although written with an exponent, so it is accepted and then cut to
  // MAX_UPGRADE_STEP. The 300 entries are cut to 256.
  for (int i = 0; i < 300; ++i) many += std::string(i ? "," : "") + R"({"m_Id": "P", "m_LevelIndex": 1e9})";
  WriteSave(many + "]}}");
  m_Player->LoadData();
  EXPECT_EQ(m_Player->m_Data.m_IncrementalData.m_Data.size(), Data::Local::MAX_SAVED_UPGRADES);
  EXPECT_EQ(m_Player->m_Data.m_IncrementalData.m_Data[0].m_LevelIndex, Data::Local::MAX_UPGRADE_STEP);
  EXPECT_TRUE(m_Log.Contains("has 300 elements, more than the 256 allowed"));
}

TEST_F(PlayerDataTest, ASaveThatIsNoFileIsRefusedAtOnceAndMovedAside) {
  ASSERT_EQ(::mkfifo(PlayerData::FilePath().c_str(), 0600), 0);
  m_Player->LoadData();  // would wait for a writer for ever if it opened the FIFO plainly
  EXPECT_TRUE(m_Log.Contains("it is a FIFO, not a file"));
  ASSERT_EQ(AsideFiles().size(), 1u);
  // symlink_status looks at the name itself, so even a dangling link left behind would count as
  // existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PlayerData::FilePath())));
  // With the FIFO moved away the path is free, and the save can create an ordinary file there.
  EXPECT_TRUE(m_Player->SaveData());
  EXPECT_EQ(ReadFile(PlayerData::FilePath()), NEW_GAME);
}

TEST_F(PlayerDataTest, BadSavesAreKeptAsideAndANewRecordStarts) {
  const char* const bad[] = {
      R"({"m_CurrentLevelIndex": 3, "m_Curr)",  // truncated
      "not json at all",                        // not JSON
      R"([1, 2, 3])",                           // not a record
  };
  for (const char* text : bad) {
    // Removes the file kept from the previous text, so that the one found below comes from this
    // load.
    for (const auto& old : AsideFiles()) std::filesystem::remove(old);
    WriteSave(text);
    m_Log.Clear();
    // A value no new record has: if LoadData gave up without replacing the record, the 9 would
    // still be there.
    m_Player->m_Data.m_CurrentLevelIndex = 9;
    m_Player->LoadData();
    EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 0) << text;
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u) << text;
    EXPECT_EQ(ReadFile(aside[0]), text);  // nothing the player had is lost
    // The bad file is moved and not copied, so the next load does not trip over it again.
    EXPECT_FALSE(std::filesystem::exists(PlayerData::FilePath()));
    EXPECT_TRUE(m_Log.Contains("it was kept as " + aside[0].string())) << text;
    EXPECT_TRUE(m_Log.Contains(PlayerData::FilePath().string() + " is not valid")) << text;
  }
}

// One field the game cannot read costs that field, not the player's progress: it takes its
// default with a warning naming it, and the save stays where it is.
TEST_F(PlayerDataTest, AMistypedFieldTakesItsDefaultAndTheProgressIsKept) {
  struct Case {
    // The path the warning has to print, with the index for an element of a list.
    std::string field;
    std::string text;
  };
  // No value is converted to fit: 0 is not taken as false, "12" is not parsed, 40.7 is not cut to
  // 40 and true is not taken as 1.
  const Case cases[] = {
      {"m_Settings.m_IsSoundOn", R"("m_Settings": {"m_IsSoundOn": 0, "m_IsHapticOn": false})"},
      {"m_FinishHighScore", R"("m_FinishHighScore": "12")"},
      {"m_LevelLoopCount", R"("m_LevelLoopCount": 40.7)"},
      {"m_IncrementalData.m_Data[0].m_LevelIndex",
       R"("m_IncrementalData": {"m_Data": [{"m_Id": "Damage", "m_LevelIndex": true}, {"m_Id": "Range", "m_LevelIndex": 3}]})"},
  };
  for (const Case& c : cases) {
    // Puts a good level and a good balance in front of the bad field, to show that both survive
    // it.
    WriteSave(R"({"m_CurrentLevelIndex": 7, "m_Currencies": {"m_Coin": {"m_Value": 310}}, )" + c.text + "}");
    m_Log.Clear();
    m_Player->LoadData();
    EXPECT_TRUE(AsideFiles().empty()) << c.text;
    EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 7) << c.text;
    EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, 310) << c.text;
    EXPECT_EQ(m_Log.Count(PlayerData::FilePath().string() + ": field \"" + c.field + "\": "), 1u) << m_Log.Text();
    EXPECT_TRUE(m_Log.Contains("cannot be read")) << m_Log.Text();
  }
  // The other fields of the record that held the bad one are kept too.
  EXPECT_EQ(m_Player->m_Data.m_IncrementalData.m_Data.size(), 2u);
  // Still the record of the last case. The entry with the bad step stays in the list, so Range
  // keeps its place at index 1.
  EXPECT_EQ(m_Player->m_Data.m_IncrementalData.m_Data[1].m_LevelIndex, 3);
  // m_IsHapticOn is false because its default is true: a loader that reset the whole m_Settings
  // object would be caught by it.
  WriteSave(R"({"m_CurrentLevelIndex": 7, "m_Settings": {"m_IsSoundOn": 0, "m_IsHapticOn": false}})");
  m_Player->LoadData();
  EXPECT_TRUE(m_Player->m_Data.m_Settings.m_IsSoundOn);
  EXPECT_FALSE(m_Player->m_Data.m_Settings.m_IsHapticOn);
  // Invalid UTF-8 in a key of another version: the key is kept (as U+FFFD), the progress too.
  WriteSave("{\"m_CurrentLevelIndex\": 7, \"m_N\xffw\": 1}");
  m_Player->LoadData();
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 7);
  EXPECT_TRUE(m_Log.Contains("not UTF-8"));
}

// The save is read back only up to the size a start reads; what this version keeps of another
// one's keys gives way, the largest first, so the next start never throws the progress away.
TEST_F(PlayerDataTest, TheSaveWrittenIsOneTheNextStartReadsBack) {
  // The limit ReadAll applies to any file it reads, so a save longer than this could be written
  // but never loaded.
  const size_t most = Engine::PersistentData::MAX_FILE_BYTES;
  // A file just within what a start reads: the record's own fields, written out, take it past.
  const std::string big(most / 2 - 200, 'x'), bigger(most / 2 - 100, 'y');
  // The two long values take about 300 bytes less than the limit, enough for the few keys around
  // them but not for the full record that SaveData writes. Dropping m_Bigger frees almost half the
  // limit, so m_Big can stay, and so can the small unknown keys.
  WriteSave(R"({"m_CurrentLevelIndex": 7, "m_Small": 1, "m_Big": ")" + big + R"(", "m_Bigger": ")" + bigger +
            R"(", "m_Settings": {"m_Later": 2}})");
  m_Player->LoadData();
  ASSERT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 7);
  m_Log.Clear();
  ASSERT_TRUE(m_Player->SaveData());
  const std::string saved = ReadFile(PlayerData::FilePath());
  // ReadFile goes through the same limit as a load, so an oversized save would come back empty
  // here.
  ASSERT_FALSE(saved.empty()) << "the save was not read back";
  EXPECT_LE(saved.size(), most);
  EXPECT_EQ(saved.find("m_Bigger"), std::string::npos);
  EXPECT_NE(saved.find("\"m_Big\""), std::string::npos);  // the next largest fits beside the record
  EXPECT_NE(saved.find("\"m_Small\":1"), std::string::npos);
  EXPECT_NE(saved.find("\"m_Later\":2"), std::string::npos);
  EXPECT_TRUE(m_Log.Contains("the keys this version does not know \"m_Bigger\" (the largest first) are left out"))
      << m_Log.Text();
  // Set to 0 so that the 7 checked below can only have come from the file.
  m_Player->m_Data.m_CurrentLevelIndex = 0;
  m_Player->LoadData();
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 7);
  // Said once: the next save has nothing more to leave out.
  m_Log.Clear();
  // The record now comes from the trimmed file, which no longer holds m_Bigger.
  ASSERT_TRUE(m_Player->SaveData());
  EXPECT_FALSE(m_Log.Contains("left out")) << m_Log.Text();
}

TEST_F(PlayerDataTest, EmptyFileGivesANewRecordWithoutMovingIt) {
  // Zero bytes count as a loaded save with every field at its default, unlike the malformed texts,
  // which are moved aside.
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
  // Memory now holds 5 and the file 2, which tells below which of them a failed save has touched.
  m_Player->m_Data.m_CurrentLevelIndex = 5;
  {
    // The limit of 16 bytes is far below the size of the record and is lifted at the closing
    // brace, so the later save can succeed.
    Testing::FileSizeLimit full(16);  // every write of the record now fails
    EXPECT_FALSE(m_Player->SaveData());
  }
  EXPECT_TRUE(m_Log.Contains("[PlayerData]  Player Data Can't Save"));
  EXPECT_EQ(m_Player->m_Data.m_CurrentLevelIndex, 5);
  // The old content is complete, so a failing save must not have cut the existing file short
  // before writing.
  EXPECT_NE(ReadFile(PlayerData::FilePath()).find("\"m_CurrentLevelIndex\":2,"), std::string::npos);
  EXPECT_TRUE(m_Player->SaveData());  // the next save tries again
  EXPECT_NE(ReadFile(PlayerData::FilePath()).find("\"m_CurrentLevelIndex\":5,"), std::string::npos);
}

TEST_F(PlayerDataTest, CoinPursesReportTransactions) {
  // OnCollectMoney is sent over the bus, so one has to be in the scene before coins are collected.
  Engine::SceneObject::Create("Bus", &TestScene())->AddComponent<Managers::EventManager>();
  m_Player->LoadData();
  // Index 1 is reported to analytics as level 2, since levels are counted from 1 there.
  m_Player->m_Data.m_CurrentLevelIndex = 1;
  m_Player->IncreaseCoin(50, "test");
  // 50 - 80 gives -30: whether the player can pay has to be checked by the caller.
  m_Player->DecreaseCoin(80, "incremental_Damage_payout");  // no lower bound here
  EXPECT_EQ(m_Player->m_Data.m_Currencies.m_Coin.m_Value, -30);
  // With the UI effect on, the event goes out at once but the purse is not raised yet. The 70
  // frames below give the burst time to deliver the 7.
  m_Player->IncreaseInGameCoin(7, "interacted_collectible", true, nullptr);
  EXPECT_EQ(m_Player->m_Data.m_InGameCurrencies.m_Coin.m_Value, 0);  // arrives with the coin burst
  EXPECT_EQ(Events().back(), "OnCollectMoney _amount=7 _isUIEffectActive=true _uiEffectStartTransform=none");
  Frames(70);
  EXPECT_EQ(m_Player->m_Data.m_InGameCurrencies.m_Coin.m_Value, 7);
  // Starts the level's purse afresh, so the save that follows reports an amount of 0 and not the 7
  // just collected.
  m_Player->CreateInGameCurrencies();
  m_Player->SaveInGameCurrencies();
  const std::string analytics = ReadFile(m_DataDir / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("currency":"coin","amount":-80,"balance":-30,"source":"incremental_Damage_payout")"),
            std::string::npos);
  // The balance in the line for in-game coins is that of the main purse, -30, and not the 7 in the
  // level's own.
  EXPECT_NE(analytics.find(R"("level":2,"currency":"ingame_coin","amount":7,"balance":-30)"), std::string::npos);
  EXPECT_NE(analytics.find(R"("currency":"coin","amount":0,"balance":-30,"source":"ingame_coin_save")"),
            std::string::npos);
}

}  // namespace
