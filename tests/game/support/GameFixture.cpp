/*
 * Gives each game test a fresh start: the constructor resets static engine state, loads physics
 * settings from the test assets and attaches input and physics to the inherited runtime, and the
 * destructor takes both down again. Tests build objects with Load, often from text prepared by
 * Fill, and step frames with RunUntil. Events then reads back from the log what happened.
 */
#include "tests/game/support/GameFixture.h"

#include <unistd.h>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Physics.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/PersistentData.h"
#include "engine/services/RemoteConfig.h"
#include "game/GameTypes.h"

namespace Orvane::Testing {

GameFixture::GameFixture() : EngineFixture(ORVANE_TEST_ASSETS_DIR) {
  Engine::Physics::ResetSettings();
  Engine::Physics::LoadSettings(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "settings" / "Physics.json");
  RegisterGameTypes();
  Engine::InputInjector::Clear();
  Engine::InputSystem::Reset();
  m_Input = std::make_unique<Engine::InputSystem>();
  m_Runtime->AddSystem(m_Input.get());
  m_Physics = std::make_unique<Engine::PhysicsWorld>(m_Runtime.get());
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Process id plus test name keeps test processes running side by side out of each other's saved
  // data.
  m_DataDir = std::filesystem::temp_directory_path() /
              ("orvane-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(m_DataDir);
  Engine::PersistentData::SetFolder(m_DataDir);
  Engine::RemoteConfig::Clear();
  Engine::Application::Reset();
  Engine::Log::SetLevel(Engine::LogLevel::Debug);
}

GameFixture::~GameFixture() {
  // Scenes go before the systems they use.
  m_Runtime->Scenes().UnloadAll();
  m_Physics.reset();
  // The runtime was given a raw pointer, so it must let go before the input system is freed.
  m_Runtime->RemoveSystem(m_Input.get());
  m_Input.reset();
  Engine::Log::SetLevel(Engine::LogLevel::Info);
  Engine::RemoteConfig::Clear();
  std::filesystem::remove_all(m_DataDir);
}

void GameFixture::StartGame() { ASSERT_NE(m_Runtime->Scenes().LoadSceneNow("LoaderScene"), nullptr); }

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame.
bool GameFixture::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frames(1);
  }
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
  // Hooks run only after Finish succeeds; on failure the issues are returned and no hook is run
  // from here.
  Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
  for (size_t i = 0; i < doc->Root().Size(); ++i) builder.Build(doc->Root()[i], nullptr);
  if (!builder.Finish()) return issues.Summary();
  builder.RunHooks();
  return {};
}

// Keys are replaced in list order, so a later key is also filled in inside earlier values, and a
// key that begins another must come after it. The search resumes behind the inserted text, so a
// value containing its own $key cannot loop.
std::string GameFixture::Fill(std::string text, std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [key, value] : values)
    for (size_t at = text.find("$" + key); at != std::string::npos; at = text.find("$" + key, at + value.size()))
      text.replace(at, key.size() + 1, value);
  return text;
}

}  // namespace Orvane::Testing
