/*
 * Boots a whole game for each test and lets the test step it, read its logged events and build
 * scene objects from JSON. The constructor empties the data folder before calling Restart, which
 * swaps the game but leaves the folder, so saved data carries over. Each Restart also renews
 * m_Runtime and m_Source, which point into the current game.
 */
#include "tests/game/support/GameFixture.h"

#include <unistd.h>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"

namespace Orvane::Testing {

namespace {
// Needs a running test, since current_test_info() is null outside one; the process id keeps
// parallel runs apart.
std::filesystem::path TestDataFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         ("orvane-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
}
}  // namespace

GameFixture::GameFixture() : m_DataDir(TestDataFolder()), m_Assets(ORVANE_TEST_ASSETS_DIR) {
  std::filesystem::remove_all(m_DataDir);
  Restart();
  // The "event ..." lines that Events() reads are debug lines.
  Engine::Log::SetLevel(Engine::LogLevel::Debug);
}

void GameFixture::Restart() {
  m_TestScene = nullptr;
  // The old game is destroyed before the new one is built, so the two never share the data folder.
  m_Game.reset();
  Boot::GameBootstrap::Options options;
  options.m_Assets = m_Assets;
  options.m_RemoteConfigText = m_RemoteConfig;
  options.m_DataFolder = m_DataDir;
  m_Game = std::make_unique<Boot::GameBootstrap>(std::move(options));
  m_Runtime = &m_Game->GetRuntime();
  m_Source = &m_Game->SceneSource();
}

GameFixture::~GameFixture() {
  m_Game.reset();
  Engine::Log::SetLevel(Engine::LogLevel::Info);
  std::filesystem::remove_all(m_DataDir);
}

void GameFixture::StartGame() {
  std::string error;
  ASSERT_TRUE(m_Game->Start(error)) << error;
}

bool GameFixture::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frames(1);
  }
  // Checks once more, so a condition met by the last frame still counts.
  return condition();
}

std::vector<std::string> GameFixture::Events() const {
  std::vector<std::string> events;
  for (const auto& line : m_Log.Lines())
    if (line.rfind("event ", 0) == 0) events.push_back(line.substr(6));
  return events;
}

std::string GameFixture::Load(const std::string& objects) {
  auto doc = Engine::JsonDocument::Parse(objects);
  if (!doc) return "not JSON";
  Engine::LoadIssues issues;
  Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
  for (size_t i = 0; i < doc->Root().Size(); ++i) builder.Build(doc->Root()[i], nullptr);
  if (!builder.Finish()) return issues.Summary();
  builder.RunHooks();
  return {};
}

// Keys are replaced in order, resuming after each inserted value, so a value holding its own key
// can't loop. A key also matches inside longer ones: $N would hit $NAME, so list NAME first.
std::string GameFixture::Fill(std::string text, std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [key, value] : values)
    for (size_t at = text.find("$" + key); at != std::string::npos; at = text.find("$" + key, at + value.size()))
      text.replace(at, key.size() + 1, value);
  return text;
}

}  // namespace Orvane::Testing
