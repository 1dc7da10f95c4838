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
  void Apply(const std::string& config) {
    ASSERT_TRUE(Engine::RemoteConfig::LoadText(config, "test"));
    Remote().Initialize();
  }
};

TEST_F(RemoteVariablesTest, WithoutRemoteTheAssetValuesStay) {
  Remote().m_UseRemote = false;
  Remote().m_Parameters.m_RunnerSpeed = 9.0f;
  Apply(R"({"Parameters": {"m_RunnerSpeed": 1}})");
  EXPECT_TRUE(Remote().m_IsReady);
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_RunnerSpeed, 9.0f);
}

TEST_F(RemoteVariablesTest, AConfiguredRecordReplacesTheWholeRecord) {
  Remote().m_Parameters.m_StartLoopLevel = 5;  // the asset's value, not a new record's
  Apply(R"({"Parameters": "{\"m_SavePeriod\": 5}"})");
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_SavePeriod, 5.0f);
  EXPECT_EQ(Remote().m_Parameters.m_StartLoopLevel, 3);
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList.size(), 3u);  // unconfigured keys change nothing
  EXPECT_EQ(Remote().GetOutPut("Parameters"), "{\"m_SavePeriod\": 5}");
}

TEST_F(RemoteVariablesTest, InvalidTextsKeepTheRecordWithAWarningNamingTheKey) {
  Apply(R"({"Parameters": {"m_RunnerSpeed": "fast"}, "Incremental": "{not json", "LevelOrder": {"m_LevelList": 3}})");
  EXPECT_FLOAT_EQ(Remote().m_Parameters.m_RunnerSpeed, 7.5f);
  EXPECT_EQ(Remote().m_IncrementalData.m_List.size(), 5u);
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList.size(), 3u);
  for (const char* key : {"Remote \"Parameters\"", "Remote \"Incremental\"", "Remote \"LevelOrder\""})
    EXPECT_TRUE(m_Log.Contains(key)) << key;
}

TEST_F(RemoteVariablesTest, LevelNamesMustBeShippedLevelScenes) {
  const char* const refused[] = {
      "../scenes/Level1", "Level1/../../x", "/etc/passwd", "NoSuchLevel", "LoaderScene", "UIScene", ""};
  for (const char* name : refused) {
    m_Log.Clear();
    Apply(std::string(R"({"LevelOrder": {"m_LevelList": ["Level2", ")") + name + "\"]}}");
    EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level1", "Level2", "Level3"})) << name;
    EXPECT_TRUE(m_Log.Contains("is not a level of the game")) << name;
  }
  Apply(R"({"LevelOrder": {"m_LevelList": ["Level3", "Level1"]}})");
  EXPECT_EQ(Remote().m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level3", "Level1"}));
  Apply(R"({"LevelOrder": {"m_LevelList": []}})");
  EXPECT_TRUE(Remote().m_LevelOrderData.m_LevelList.empty());
}

TEST_F(RemoteVariablesTest, RecordsWriteTheirDeclaredJson) {
  Remote().DataToJson();
  EXPECT_EQ(Remote()
                .GetOutPut("Parameters")
                .rfind(R"({"m_IsDebug":false,"m_DebugConsole":false,"m_TargetFrame":60,"m_SavePeriod":60.0,)", 0),
            0u);
  EXPECT_NE(Remote().GetOutPut("Parameters").find(R"("m_RunnerHorizontalLimits":{"x":-4.0,"y":4.0})"),
            std::string::npos);
  EXPECT_EQ(Remote().GetOutPut("Missing"), "");
}

}  // namespace
