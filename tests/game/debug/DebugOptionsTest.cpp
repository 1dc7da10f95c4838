/*
 * Drives the debug panel's options as the panel would, by label through the registry, and checks
 * their effect on the scene, the player's record and the running game. The fixture builds the
 * objects the options act on before the startup call registers them. Setting an option changes the
 * scene, logs a line and raises two events, while actions save or reset the record or restart the
 * game. The expected tables repeat the labels as plain text, so renaming an option means changing
 * them here as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugOptionSet.h"
#include "engine/debug/DebugRegistry.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/services/PersistentData.h"
#include "game/data/PlayerData.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PerformanceManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Engine::Color;
using Engine::DebugValue;

namespace {

// A level with its main light, its vertical fog object and its environment, the player's save
// read, and the options handed to the panel's registry.
class DebugOptionsTest : public Testing::GameFixture {
 protected:
  DebugOptionsTest() {
    Engine::SceneObject* managers = Engine::SceneObject::Create("Managers", &TestScene());
    level = managers->AddComponent<Managers::LevelManager>();
    performance = managers->AddComponent<Managers::PerformanceManager>();
    light = Engine::SceneObject::Create("Sun", &TestScene())->AddComponent<Engine::Light>();
    fog = Engine::SceneObject::Create("VerticalFog", &TestScene());
    // The x and z values are not zero, so that the position option, which should move the height
    // alone, can be seen to leave them as they are.
    fog->GetTransform().SetPosition({3, -1, 4});
    level->m_Light_1 = Engine::Ref<Engine::Component>(light);
    level->m_VerticalFog = fog;
    environment = Engine::SceneObject::Create("Environment", &TestScene())->AddComponent<Engine::Environment>();
    // Differs on purpose from the panel's stored fog start of 30. If startup applied the stored
    // values to the scene, this 45 would be lost.
    environment->m_FogStart = 45.0f;
    player = Data::Local::PlayerData::Instance();
    player->LoadData();
    DebugOptions::OnStartup();
    // The option set can be looked up only after OnStartup has registered it, so these two lines
    // must keep their order.
    options = Engine::DebugRegistry::Current().Find(DebugOptions::CONTAINER);
    Frames(1);
  }
  using GameData = Data::Local::GameData;
  // Reads the save file itself and not the player object, so a test sees what really reached the
  // disk. It uses EXPECT because ASSERT needs a function that returns void; after a failed read
  // the caller therefore gets a record with defaults.
  GameData Saved() const {
    std::string text, error;
    EXPECT_TRUE(Engine::PersistentData::ReadAll(Data::Local::PlayerData::FilePath(), text, error)) << error;
    Data::Local::GameData data;
    Engine::LoadIssues issues;
    EXPECT_TRUE(Engine::ReadRecordText(text, data, issues)) << issues.Summary();
    return data;
  }

  Managers::LevelManager* level;
  Managers::PerformanceManager* performance;
  Engine::Light* light;
  Engine::SceneObject* fog;
  Engine::Environment* environment;
  Data::Local::PlayerData* player;
  const Engine::DebugOptionSet* options;
};

TEST_F(DebugOptionsTest, ThePanelListsEveryOptionAndActionByCategoryWithItsStepAndRange) {
  ASSERT_NE(options, nullptr);
  using Kind = Engine::DebugOption::Kind;
  struct Row {
    const char* category;
    const char* label;
    Kind kind;
    double step;
  };
  // Rows are matched by position, so the order in which the panel shows the options is part of the
  // check. A step of 0 appears on everything without a step of its own: actions, toggles, colours
  // and the level number.
  const Row rows[] = {
      {"Game Settings", "Current Level", Kind::Integer, 0},
      {"Game Settings", "Coin Amount", Kind::Integer, 10000},
      {"Game Settings", "Load Level", Kind::Action, 0},
      {"Game Settings", "Reset Player Data", Kind::Action, 0},
      {"Game Settings", "Save Player Data", Kind::Action, 0},
      {"Light Settings", "Light Color", Kind::ColorText, 0},
      {"Light Settings", "Light Intensity", Kind::Number, 0.1},
      {"Light Settings", "Ambient Light Color", Kind::ColorText, 0},
      {"Fog Settings", "Fog Active", Kind::Toggle, 0},
      {"Fog Settings", "Fog Color", Kind::ColorText, 0},
      {"Fog Settings", "Fog Start", Kind::Number, 5},
      {"Fog Settings", "Fog End", Kind::Number, 5},
      {"Vertical Fog Settings", "Vertical Fog Active", Kind::Toggle, 0},
      {"Vertical Fog Settings", "Vertical Fog Color", Kind::ColorText, 0},
      {"Vertical Fog Settings", "Vertical Fog Density", Kind::Number, 0.005},
      {"Vertical Fog Settings", "Vertical Fog Position", Kind::Number, 0.1},
      {"SkyBox Settings", "Skybox Color 1", Kind::ColorText, 0},
      {"SkyBox Settings", "Skybox Color 2", Kind::ColorText, 0},
      {"SkyBox Settings", "Skybox Intensity", Kind::Number, 0.05},
      {"SkyBox Settings", "Skybox Saturation", Kind::Number, 0.05},
  };
  // An ASSERT, because with fewer options than rows the loop below would index past the end of the
  // list.
  ASSERT_EQ(options->Options().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Engine::DebugOption& o = options->Options()[i];
    EXPECT_EQ(o.m_Category, rows[i].category) << rows[i].label;
    EXPECT_EQ(o.m_Label, rows[i].label);
    EXPECT_EQ(o.m_Kind, rows[i].kind) << rows[i].label;
    EXPECT_DOUBLE_EQ(o.m_Step, rows[i].step) << rows[i].label;
  }
  EXPECT_EQ(options->Find("Current Level")->m_Min, 1.0);
  EXPECT_EQ(options->Find("Current Level")->m_Max, 1000.0);
  // The panel shows the stored defaults; nothing was applied to the scene yet.
  EXPECT_EQ(std::get<std::string>(*options->Get("Light Color")), "FFF4D6");
  // std::get throws if the value holds another type, so this also checks that the number is kept
  // as a double.
  EXPECT_EQ(std::get<double>(*options->Get("Fog Start")), 30.0);
  EXPECT_EQ(environment->m_FogStart, 45.0f);
}

TEST_F(DebugOptionsTest, EachOptionChangesTheSceneAtOnceAndLogsItsChange) {
  struct Case {
    const char* label;
    DebugValue value;
    const char* shown;  // the value in the log line
    // Runs after the option is set. The lambdas hold references, so they read the scene as it is
    // then, not as it was when the table was built.
    std::function<bool()> applied;
  };
  // Colour codes have 256 steps per channel, so a small difference is allowed: 33 in hex is 51,
  // and 51 / 255 is 0.2 only up to rounding. Alpha is left out of the comparison.
  auto near = [](const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
  };
  // A reference to the environment's own settings. A copy would still show the old values after an
  // option is set.
  const Engine::RenderSettings& look = *environment;
  // The two vertical fog entries for activity and position each check two places, the render
  // settings and the fog object, which have to change together. The shown texts fix the log
  // format: a toggle is written as False with a capital, and 10.0 as 10.
  const Case cases[] = {
      {"Current Level", int64_t{7}, "7", [&] { return DebugOptions::Current().CurrentLevel() == 7; }},
      {"Coin Amount", int64_t{10000}, "10000", [&] { return player->m_Data.m_Currencies.m_Coin.m_Value == 10000; }},
      {"Light Color", std::string("FF0000"), "FF0000", [&] { return near(light->m_Color, Color(1, 0, 0, 1)); }},
      {"Light Intensity", 2.5, "2.5", [&] { return light->m_Intensity == 2.5f; }},
      {"Ambient Light Color", std::string("00FF00"), "00FF00",
       [&] {
         return near(look.m_AmbientColor, {0, 1, 0, 1});
       }},
      {"Fog Active", false, "False", [&] { return !look.m_Fog; }},
      {"Fog Color", std::string("0000FF"), "0000FF",
       [&] {
         return near(look.m_FogColor, {0, 0, 1, 1});
       }},
      {"Fog Start", 10.0, "10", [&] { return look.m_FogStart == 10.0f; }},
      {"Fog End", 55.0, "55", [&] { return look.m_FogEnd == 55.0f; }},
      {"Vertical Fog Active", false, "False", [&] { return !look.m_HeightFog && !fog->ActiveSelf(); }},
      {"Vertical Fog Color", std::string("336699"), "336699",
       [&] {
         return near(look.m_HeightFogColor, {0.2f, 0.4f, 0.6f, 1});
       }},
      {"Vertical Fog Density", 0.125, "0.125", [&] { return look.m_HeightFogDensity == 0.125f; }},
      {"Vertical Fog Position", 2.5, "2.5",
       [&] { return look.m_HeightFogHeight == 2.5f && fog->GetTransform().Position() == Engine::Vector3(3, 2.5f, 4); }},
      {"Skybox Color 1", std::string("FFFFFF"), "FFFFFF",
       [&] {
         return near(look.m_SkyTopColor, {1, 1, 1, 1});
       }},
      {"Skybox Color 2", std::string("000000"), "000000",
       [&] {
         return near(look.m_SkyBottomColor, {0, 0, 0, 1});
       }},
      {"Skybox Intensity", 1.5, "1.5", [&] { return look.m_SkyIntensity == 1.5f; }},
      {"Skybox Saturation", 0.5, "0.5", [&] { return look.m_SkySaturation == 0.5f; }},
  };
  std::vector<std::string> changed, modelChanged;
  DebugOptions& current = DebugOptions::Current();
  // Subscribed after startup, so the counts cover only the changes made by this test. The sender
  // is compared by address, to be sure that it is the shared instance and not a copy.
  current.PropertyChanged.Add([&](DebugOptions& sender, const std::string& name) {
    EXPECT_EQ(&sender, &current);
    changed.push_back(name);
  });
  current.ComponentPropertyChanged.Add(
      [&](DebugOptions&, const PropertyChangedEventArgs& args) { modelChanged.push_back(args.PropertyName); });
  for (const Case& c : cases) {
    m_Log.Clear();
    ASSERT_TRUE(options->Set(c.label, c.value)) << c.label;
    EXPECT_TRUE(c.applied()) << c.label;
    EXPECT_TRUE(m_Log.Contains(std::string("[DebugPanel] ") + c.label + " value changed to " + c.shown))
        << c.label << ": " << (m_Log.Lines().empty() ? "" : m_Log.Lines().back());
    // An ASSERT, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), c.label);
    EXPECT_EQ(modelChanged.back(), c.label);
    // Set may adjust a value to the option's limits, so the expected value goes through the same
    // Fit before the two are compared. The lambda is called on the spot to work on a copy, because
    // the case is const.
    EXPECT_EQ(*options->Get(c.label), [&] {
      DebugValue stored = c.value;
      options->Find(c.label)->Fit(stored);
      return stored;
    }());
  }
  // Seventeen cases, one for each option that is not an action, and exactly one event apiece. A
  // setter that raised its event twice would pass the checks inside the loop but fail here.
  EXPECT_EQ(changed.size(), std::size(cases));
}

TEST_F(DebugOptionsTest, ColourCodesReadAsHtmlAfterAHashAndAnUnreadableOneGivesBlack) {
  struct Case {
    const char* code;
    Color color;
  };
  // The code is read with a hash put in front. In the short form each digit is doubled, so f80
  // means FF8800 and green is 136. Two more digits give alpha, where 80 is 128 of 255; without
  // them alpha is 1. Whatever cannot be read gives opaque black.
  const Case cases[] = {{"FFF4D6", {1, 244 / 255.0f, 214 / 255.0f, 1}},
                        {"f80", {1, 136 / 255.0f, 0, 1}},
                        {"FF000080", {1, 0, 0, 128 / 255.0f}},
                        {"#FF0000", {0, 0, 0, 1}},  // "##FF0000": no code
                        {"GG0000", {0, 0, 0, 1}},
                        {"", {0, 0, 0, 1}}};
  for (const Case& c : cases) {
    const Color got = DebugOptions::ParseColor(c.code);
    EXPECT_NEAR(got.r, c.color.r, 1e-4f) << c.code;
    EXPECT_NEAR(got.g, c.color.g, 1e-4f) << c.code;
    EXPECT_NEAR(got.b, c.color.b, 1e-4f) << c.code;
    EXPECT_NEAR(got.a, c.color.a, 1e-4f) << c.code;
  }
  // Applied all the same.
  options->Set("Light Color", std::string("nonsense"));
  // The option does not refuse an unreadable code: the light really turns black.
  EXPECT_EQ(light->m_Color, Color(0, 0, 0, 1));
}

TEST_F(DebugOptionsTest, ResetAndSaveWriteTheRecordAndLoadLevelRestartsAtTheChosenLevel) {
  player->m_Data.m_Currencies.m_Coin.m_Value = 500;
  player->m_Data.m_CurrentLevelIndex = 4;
  ASSERT_TRUE(options->Invoke("Save Player Data"));
  // The coins were set in memory only, so finding 500 in the file shows that the action wrote it.
  EXPECT_EQ(Saved().m_Currencies.m_Coin.m_Value, 500);
  ASSERT_TRUE(options->Invoke("Reset Player Data"));
  const GameData fresh = Saved();
  EXPECT_EQ(fresh.m_Currencies.m_Coin.m_Value, 0);
  EXPECT_EQ(fresh.m_CurrentLevelIndex, 0);
  // The reset has to reach the record in memory as well as the file. Otherwise the next save would
  // bring the old level back.
  EXPECT_EQ(player->m_Data.m_CurrentLevelIndex, 0);

  // The default level 1 is the first of the play order: index 0, saved, then the game restarts.
  player->m_Data.m_CurrentLevelIndex = 2;
  m_Log.Clear();
  ASSERT_TRUE(options->Invoke("Load Level"));
  // The index was 2 just before, so the 0 comes from the action and not from the earlier reset.
  EXPECT_EQ(player->m_Data.m_CurrentLevelIndex, 0);
  EXPECT_EQ(Saved().m_CurrentLevelIndex, 0);
  // The panel counts levels from 1 and the record from 0, so choosing 3 saves index 2.
  options->Set("Current Level", int64_t{3});
  ASSERT_TRUE(options->Invoke("Load Level"));
  EXPECT_EQ(Saved().m_CurrentLevelIndex, 2);
  // The restart takes place over later frames, not inside Invoke, so the test has to run the game
  // until the loader scene appears.
  ASSERT_TRUE(RunUntil([&] { return m_Runtime->Scenes().GetSceneByName("LoaderScene") != nullptr; }, 20));
  EXPECT_EQ(m_Runtime->Scenes().GetSceneByName("Test"), nullptr);
  // The restart unloaded the fixture's scene, as the line above shows, so its pointer must not be
  // used again.
  m_TestScene = nullptr;
  // The restarted game sets up the third level of its play order (both jumps above restart it:
  // the game manager is looked up afresh each frame).
  std::string first, third;
  // The names are copied into strings, as a restart can replace the game manager they came from.
  // Until a manager with levels exists, third stays empty and the wait goes on; after that it
  // lasts until the scene with that name is loaded.
  ASSERT_TRUE(RunUntil([&] {
    const Managers::GameManager* game = Managers::GameManager::Instance();
    if (game && !game->m_Levels.empty()) first = game->GetLevel(0), third = game->GetLevel(2);
    return !third.empty() && m_Runtime->Scenes().GetSceneByName(third) != nullptr;
  })) << third;
  // If both names were equal, the last check would contradict the wait above and say nothing about
  // which level was started.
  EXPECT_NE(first, third);
  EXPECT_EQ(m_Runtime->Scenes().GetSceneByName(first), nullptr);
}

}  // namespace
