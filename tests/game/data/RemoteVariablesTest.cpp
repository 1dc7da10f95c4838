/*
 * Feeds JSON text through the remote configuration and checks what reaches the RemoteVariables
 * records, what is refused and what the log says about it. A test calls Apply, which loads the
 * text and has Initialize read it, then looks at the records, m_Log or GetOutPut. One shared
 * instance holds the records, so a second Apply in the same test starts from what the first one
 * left. The order of the calls therefore matters, and the log is cleared before a step whose
 * warning must be its own.
 */
#include <gtest/gtest.h>

#include "engine/services/RemoteConfig.h"
#include "game/data/RemoteVariables.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Data::Remote::RemoteVariables;

namespace {

class RemoteVariablesTest : public Testing::GameFixture {
 protected:
  RemoteVariables& Remote() { return *RemoteVariables::Instance(); }
  // The text must be loaded before Initialize reads it. A failed ASSERT_TRUE leaves only this
  // helper, skipping Initialize; the calling test runs on with the old records.
  void Apply(const std::string& config) {
    ASSERT_TRUE(Engine::RemoteConfig::LoadText(config, "test"));
    Remote().Initialize();
  }
};

TEST_F(RemoteVariablesTest, WithoutRemoteTheAssetValuesStay) {
  Remote().m_UseRemote = false;
  // 9 differs from both the configured 1 and the 7.5 a new record holds, so the check below can
  // tell which source won.
  Remote().m_Parameters.m_RunnerSpeed = 9.0f;
  Apply(R"({"Parameters": {"m_RunnerSpeed": 1}})");
  EXPECT_TRUE(Remote().m_IsReady);
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_RunnerSpeed, 9.0f);
}

TEST_F(RemoteVariablesTest, AConfiguredRecordReplacesTheWholeRecord) {
  Remote().m_Parameters.m_StartLoopLevel = 5;  // the asset's value, not a new record's
  // The record is given here as a string holding JSON; other tests give it as a nested object, and
  // both forms are read.
  Apply(R"({"Parameters": "{\"m_SavePeriod\": 5}"})");
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_SavePeriod, 5.0f);
  EXPECT_EQ(Remote().m_Parameters.m_StartLoopLevel, 3);
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList.size(), 30u);  // unconfigured keys change nothing
  EXPECT_EQ(Remote().GetOutPut("Parameters"), "{\"m_SavePeriod\": 5}");
}

// A text that is no record keeps the record; a record with one field of the wrong type keeps
// the rest of what it says, that field taking its default; each with a warning naming the key.
TEST_F(RemoteVariablesTest, InvalidTextsKeepTheRecordWithAWarningNamingTheKey) {
  // Three kinds of failure in one config: a field of the wrong type, text that is not JSON, and a
  // list given as a number, which leaves the order without a level.
  Apply(R"({"Parameters": {"m_RunnerSpeed": "fast", "m_SavePeriod": 5}, "Incremental": "{not json",
            "LevelOrder": {"m_LevelList": 3}})");
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_RunnerSpeed, 7.5f);
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_SavePeriod, 5.0f);
  EXPECT_EQ(Remote().m_IncrementalData.m_List.size(), 5u);
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList.size(), 30u);
  for (const char* key : {"remote key \"Parameters\": field \"m_RunnerSpeed\": \"fast\" cannot be read",
                          "Remote \"Incremental\" is not valid", "Remote \"LevelOrder\" names no level"})
    EXPECT_TRUE(m_Log.Contains(key)) << key;
}

TEST_F(RemoteVariablesTest, LevelNamesMustBeShippedLevelScenes) {
  const char* const refused[] = {
      "../scenes/Level1", "Level1/../../x", "/etc/passwd", "NoSuchLevel", "LoaderScene", "UIScene", ""};
  // A copy, because a reference would follow the list Apply may change and the comparison would
  // hold whatever happened.
  const std::vector<std::string> shipped = Remote().m_LevelOrderData.m_LevelList;
  for (const char* name : refused) {
    m_Log.Clear();
    // Level2 is accepted on its own, so a list merely cut down to its good entries would fail the
    // check: one refused name must reject the whole order.
    Apply(std::string(R"({"LevelOrder": {"m_LevelList": ["Level2", ")") + name + "\"]}}");
    EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList, shipped) << name;
    EXPECT_TRUE(m_Log.Contains("is not a level of the game")) << name;
  }
  Apply(R"({"LevelOrder": {"m_LevelList": ["Level3", "Level1"]}})");
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level3", "Level1"}));
  // An order with no level would refuse this start and every later one: the order stays.
  m_Log.Clear();
  Apply(R"({"LevelOrder": {"m_LevelList": []}})");
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level3", "Level1"}));
  EXPECT_TRUE(m_Log.Contains("Remote \"LevelOrder\" names no level; the level order stays as it was"));
}

TEST_F(RemoteVariablesTest, ValuesOutsideTheirLimitsAreReplacedOneWarningEach) {
  struct Case {
    const char* key;
    const char* value;
    const char* warning;
  };
  // Each value is raw JSON pasted into the record. A number past a limit becomes that limit, an
  // unknown enumeration value leaves 2, and a reversed pair such as [4, -4] leaves (-4, 4). 1e300
  // does not fit a float, yet the warning quotes it, so the limit has to be checked before the
  // value is narrowed.
  const Case cases[] = {
      {"m_RunnerSpeed", "0", "0 is below the least allowed value 1; 1 is used instead"},
      {"m_RunnerSpeed", "-1e300", "-1e+300 is below the least allowed value 1; 1 is used instead"},
      {"m_RunnerSpeed", "1e300", "1e+300 is above the most allowed value 100; 100 is used instead"},
      {"m_SavePeriod", "0.001", "0.001 is below the least allowed value 1; 1 is used instead"},
      {"m_TargetFrame", "1e300", "1e+300 is above the most allowed value 1000; 1000 is used instead"},
      {"m_StartLoopLevel", "-2147483648", "-2147483648 is below the least allowed value 1; 1 is used instead"},
      {"m_InterstitialStartLevel", "-2147483648", "is below the least allowed value 0; 0 is used instead"},
      {"m_RotationAxis", "7", "7 is not a value of this enumeration; 2 is kept"},
      {"m_RotationAxis", "-9223372036854775808", "is not a value of this enumeration; 2 is kept"},
      {"m_RunnerHorizontalLimits", "[4, -4]", "the lower limit 4 is above the upper limit -4; (-4, 4) is kept"},
      {"m_RunnerHorizontalLimits", "[-1e30, 4]", "-1e+30 is below the least allowed value -100; -100 is used instead"},
  };
  for (const Case& c : cases) {
    m_Log.Clear();
    Apply(std::string(R"({"Parameters": {")") + c.key + "\": " + c.value + "}}");
    const std::string field = std::string("remote key \"Parameters\": field \"") + c.key + "\": ";
    EXPECT_EQ(m_Log.Count(field), 1u) << c.key << " " << c.value;
    EXPECT_TRUE(m_Log.Contains(field)) << c.key;
    EXPECT_TRUE(m_Log.Contains(c.warning)) << c.key << " " << c.value;
    EXPECT_FALSE(m_Log.Contains("is not valid and was ignored")) << c.key;
  }
  const auto& p = Remote().m_Parameters;
  // Holds only because [-1e30, 4] is the last case: its lower end is raised to -100 and its upper
  // end stays 4.
  EXPECT_EQ(p.m_RunnerHorizontalLimits, Engine::Vector2(-100, 4));
  Apply(R"({"Parameters": {"m_RunnerSpeed": 0, "m_SavePeriod": 0}})");
  EXPECT_FLOAT_EQ(p.m_RunnerSpeed, Data::Remote::Parameters::MIN_RUNNER_SPEED);
  EXPECT_FLOAT_EQ(p.m_SavePeriod, 1.0f);

  // Lists are bounded too: an upgrade table of a million steps keeps the first thousand.
  std::string steps;
  for (int i = 0; i < 1500; ++i) steps += std::string(i ? "," : "") + R"({"m_Cost": 1e300, "m_Value": 1})";
  m_Log.Clear();
  Apply(R"({"Incremental": {"m_List": [{"m_Id": "Damage", "m_Values": [)" + steps + "]}]}}");
  ASSERT_EQ(Remote().m_IncrementalData.m_List.size(), 1u);
  EXPECT_EQ(Remote().m_IncrementalData.m_List[0].m_Values.size(), IncrementalIdle::MAX_UPGRADE_STEPS);
  EXPECT_EQ(Remote().m_IncrementalData.m_List[0].m_Values[0].m_Cost, IncrementalIdle::MAX_UPGRADE_COST);
  EXPECT_TRUE(m_Log.Contains("has 1500 elements, more than the 1000 allowed; the first 1000 are kept"));
}

TEST_F(RemoteVariablesTest, RecordsWriteTheirDeclaredJson) {
  Remote().DataToJson();
  // rfind from position 0 can match only at the start, so this pins the order of the first fields
  // and the way 60.0 is written.
  EXPECT_EQ(Remote()
                .GetOutPut("Parameters")
                .rfind(R"({"m_IsDebug":false,"m_DebugConsole":false,"m_TargetFrame":60,"m_SavePeriod":60.0,)", 0),
            0u);
  // Written as an object with x and y, though the cases above configure the same pair as an array.
  EXPECT_NE(Remote().GetOutPut("Parameters").find(R"("m_RunnerHorizontalLimits":{"x":-4.0,"y":4.0})"),
            std::string::npos);
  EXPECT_EQ(Remote().GetOutPut("Missing"), "");
}

}  // namespace
