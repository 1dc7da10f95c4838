// Two whole games in one process, booted through the bootstrap and played by the bot with
// their frames interleaved: each keeps its own save, analytics, remote configuration, data
// assets and singletons, so a game beside another plays exactly as it would alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "game/boot/GameBootstrap.h"
#include "game/bot/Autoplay.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/LevelManager.h"

namespace Orvane {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The second game's configuration: a faster squad and another level first.
constexpr const char* FAST_AND_REORDERED =
    R"({"Parameters": {"m_RunnerSpeed": 11}, "LevelOrder": {"m_LevelList": ["Level2", "Level3", "Level1"]}})";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// One game with its bot, its data folder, and what the test saw of it.
struct Player {
  explicit Player(const std::string& name, const char* remoteConfig = nullptr)
      : m_Folder(std::filesystem::temp_directory_path() /
                 ("orvane-two-games-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(m_Folder);
    Boot::GameBootstrap::Options options;
    options.m_Assets = ORVANE_TEST_ASSETS_DIR;
    options.m_DataFolder = m_Folder;
    options.m_Seed = 7;
    if (remoteConfig) options.m_RemoteConfigText = remoteConfig;
    m_Game = std::make_unique<Boot::GameBootstrap>(std::move(options));
    std::string error;
    m_Started = m_Game->Start(error);
    EXPECT_TRUE(m_Started) << error;
    m_Game->OnLevelEnded([this] { ++m_LevelsEnded; });
    auto scope = m_Game->Enter();
    m_Bot.Attach();
  }
  ~Player() {
    m_Game.reset();
    std::filesystem::remove_all(m_Folder);
  }

  // One frame as the executable runs it: the bot, then the game, with this game's runtime current.
  void Step() {
    auto scope = m_Game->Enter();
    m_Bot.Update();
    m_Game->Frame(FRAME);
    ++m_Frames;
    if (auto* level = Managers::LevelManager::Instance()) {
      const std::string& scene = level->GetSceneObject().GetScene().Name();
      if (m_Levels.empty() || m_Levels.back() != scene) m_Levels.push_back(scene);
    }
  }
  // Quits as the executable does (the save is written) and reads the game's own figures.
  void Quit() {
    auto scope = m_Game->Enter();
    Engine::Application::NotifyQuit();
    m_LevelIndex = Data::Local::PlayerData::Instance()->m_Data.m_CurrentLevelIndex;
    m_RunnerSpeed = Data::Remote::RemoteVariables::Instance()->m_Parameters.m_RunnerSpeed;
  }

  std::filesystem::path m_Folder;
  std::unique_ptr<Boot::GameBootstrap> m_Game;
  Bot::Autoplay m_Bot;
  bool m_Started = false;
  int m_LevelsEnded = 0;
  int m_Frames = 0;
  std::vector<std::string> m_Levels;
  int m_LevelIndex = -1;
  float m_RunnerSpeed = 0.0f;
};

class TwoGamesTest : public ::testing::Test {
 protected:
  TwoGamesTest() { Engine::Log::SetEchoToStderr(false); }
  ~TwoGamesTest() override { Engine::Log::SetEchoToStderr(true); }
};

// Each game plays two levels with its bot while the other plays too: its own level order and
// runner speed, its own save and its own analytics file, with the figures of its own levels.
TEST_F(TwoGamesTest, TwoGamesPlaySideBySideWithTheirOwnSavesReportsAndConfiguration) {
  constexpr int LEVELS = 2;
  constexpr int MAX_FRAMES = 40000;
  Player a("a"), b("b", FAST_AND_REORDERED);
  ASSERT_TRUE(a.m_Started && b.m_Started);
  // A game that has played its levels waits, so its reports stop with its last level.
  for (int frame = 0; frame < MAX_FRAMES && (a.m_LevelsEnded < LEVELS || b.m_LevelsEnded < LEVELS); ++frame)
    for (Player* player : {&a, &b})
      if (player->m_LevelsEnded < LEVELS) player->Step();
  ASSERT_EQ(a.m_LevelsEnded, LEVELS) << "after " << a.m_Frames << " frames";
  ASSERT_EQ(b.m_LevelsEnded, LEVELS) << "after " << b.m_Frames << " frames";
  a.Quit();
  b.Quit();

  ASSERT_FALSE(a.m_Levels.empty());
  ASSERT_FALSE(b.m_Levels.empty());
  EXPECT_EQ(a.m_Levels.front(), "Level1");
  EXPECT_EQ(b.m_Levels.front(), "Level2");
  EXPECT_FLOAT_EQ(a.m_RunnerSpeed, 7.5f);
  EXPECT_FLOAT_EQ(b.m_RunnerSpeed, 11.0f);

  for (const Player* player : {&a, &b}) {
    SCOPED_TRACE(player->m_Folder.string());
    const std::string save = ReadFile(player->m_Folder / Boot::GameBootstrap::SaveFileName());
    EXPECT_NE(save.find("\"m_CurrentLevelIndex\":" + std::to_string(player->m_LevelIndex) + ","), std::string::npos)
        << save;
    const std::string reports = ReadFile(player->m_Folder / Engine::Analytics::FileName());
    EXPECT_EQ(Count(reports, "\"kind\":\"level_start\""), static_cast<size_t>(LEVELS)) << reports;
    EXPECT_EQ(Count(reports, "\"kind\":\"level_complete\"") + Count(reports, "\"kind\":\"level_fail\""),
              static_cast<size_t>(LEVELS))
        << reports;
  }
  // The faster squad ends its levels sooner.
  EXPECT_LT(b.m_Frames, a.m_Frames);
}

// A game's end state after a number of frames is the same whether another game plays beside
// it or not: nothing one game does reaches into the other.
TEST_F(TwoGamesTest, AGameBesideAnotherPlaysExactlyAsItWouldAlone) {
  constexpr int FRAMES = 4000;
  uint64_t alone = 0;
  {
    Player solo("solo");
    ASSERT_TRUE(solo.m_Started);
    for (int frame = 0; frame < FRAMES; ++frame) solo.Step();
    alone = solo.m_Game->ComputeEndState().m_Hash;
  }
  Player a("a"), b("b", FAST_AND_REORDERED);
  ASSERT_TRUE(a.m_Started && b.m_Started);
  for (int frame = 0; frame < FRAMES; ++frame) {
    a.Step();
    b.Step();
  }
  EXPECT_EQ(a.m_Game->ComputeEndState().m_Hash, alone);
  EXPECT_NE(b.m_Game->ComputeEndState().m_Hash, alone);
}

}  // namespace
// Two games on one data folder would each overwrite what the other played: the second one is
// told the folder is taken, reads and writes nothing there and cannot start; asked to, it plays
// on a separate folder beside it, from a copy of the save.
TEST_F(TwoGamesTest, ASecondGameOnTheSameFolderIsRefusedOrPlaysBesideIt) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvane-two-games-" + std::to_string(::getpid()) + "-shared");
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(folder.string() + "-2");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / Boot::GameBootstrap::SaveFileName()) << R"({"m_CurrentLevelIndex": 4})";
  auto boot = [&](bool separate) {
    Boot::GameBootstrap::Options options;
    options.m_Assets = ORVANE_TEST_ASSETS_DIR;
    options.m_DataFolder = folder;
    options.m_SeparateFolderWhenInUse = separate;
    return std::make_unique<Boot::GameBootstrap>(std::move(options));
  };
  auto first = boot(false);
  EXPECT_TRUE(first->DataFolderInUse().empty());
  {
    auto second = boot(false);
    EXPECT_EQ(second->DataFolderInUse(), "the data folder " + folder.string() + " is in use by another game (process " +
                                             std::to_string(::getpid()) + ")");
    std::string error;
    EXPECT_FALSE(second->Start(error));
    EXPECT_EQ(error, second->DataFolderInUse());
    EXPECT_FALSE(std::filesystem::exists(folder / Engine::Analytics::FileName()));
  }
  {
    auto beside = boot(true);
    EXPECT_TRUE(beside->DataFolderInUse().empty());
    EXPECT_EQ(beside->DataFolder(), folder.string() + "-2");
    EXPECT_EQ(ReadFile(beside->DataFolder() / Boot::GameBootstrap::SaveFileName()), R"({"m_CurrentLevelIndex": 4})");
  }
  // Once the first game has gone, the folder is free again.
  first.reset();
  EXPECT_TRUE(boot(false)->DataFolderInUse().empty());
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(folder.string() + "-2");
}

}  // namespace Orvane
