/*
 * Drives the game from start-up to quit as a chain of routines. OnStart launches IE_Startup, which
 * reads the save, waits for the remote record, copies the play order, brings in the interface
 * scene and calls Setup, which starts DoLevelLoop. That loop runs one state at a time and follows
 * its m_NextState, while m_State is the shared value through which the actions and other code
 * signal each other. Meanwhile OnFrame keeps the save and economy-chart timers. Settings are read
 * from the remote record at each call, with a fallback when there is none.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/services/Application.h"
#include "engine/services/RemoteConfig.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Logger.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/LevelLoopStateDB.h"
#include "game/flow/PerformanceManager.h"

namespace Orvane::Managers {

using Data::Local::PlayerData;
using Data::Remote::RemoteVariables;
using Engine::Routine;
namespace Wait = Engine::Wait;

namespace {
constexpr const char* UI_SCENE = "UIScene";
// OriginLevels returns a reference, so without a remote record it needs a real list to refer to.
// Callers must not add to it, or the fallback would no longer be empty.
std::vector<std::string> g_NoLevels;
}  // namespace

void GameManager::Describe(Engine::Schema<GameManager>& s) {
  s.Field("m_LevelLoopStates", &GameManager::m_LevelLoopStates);
  s.Field("LocalVariables", &GameManager::LocalVariables);
  s.Field("m_RemoteVariables", &GameManager::m_RemoteVariables);
  s.Field("m_PlayerData", &GameManager::m_PlayerData);
  s.Field("m_MainCam", &GameManager::m_MainCam);
  s.Field("m_UICamera", &GameManager::m_UICamera);
  s.Field("m_DebugSceneName", &GameManager::m_DebugSceneName);
  s.Field("m_IsGameReady", &GameManager::m_IsGameReady);
  s.Method("NextLevel", &GameManager::NextLevel);
  s.Method("RestartLevel", &GameManager::RestartLevel);
  s.Method("FinishLevel", &GameManager::FinishLevel);
  s.Method("CompleteLevel", &GameManager::CompleteLevel);
  s.Method("FailLevel", &GameManager::FailLevel);
}

int32_t GameManager::TargetFrameRate() const {
  RemoteVariables* remote = RemoteVariables::Instance();
  return remote ? remote->m_Parameters.m_TargetFrame : 60;
}

bool GameManager::IsDebug() const {
  RemoteVariables* remote = RemoteVariables::Instance();
  return remote && remote->m_Parameters.m_IsDebug;
}

// A missing record counts as not ready, which keeps IE_RemoteLoad waiting.
bool GameManager::IsRemoteReady() const {
  RemoteVariables* remote = RemoteVariables::Instance();
  return remote && remote->m_IsReady;
}

std::vector<std::string>& GameManager::OriginLevels() const {
  RemoteVariables* remote = RemoteVariables::Instance();
  return remote ? remote->m_LevelOrderData.m_LevelList : g_NoLevels;
}

int32_t GameManager::CurrentLevelIndex() {
  PlayerData* player = PlayerData::Instance();
  return player ? player->m_Data.m_CurrentLevelIndex : 0;
}

// Finds the level by position alone, so the interface scene has to be loaded before the level for
// index 2 to be the level.
Engine::Scene* GameManager::LoadedLevelScene() {
  const Engine::SceneManager* scenes = Engine::SceneManager::Current();
  return scenes ? scenes->GetSceneAt(LEVEL_SCENE_INDEX) : nullptr;
}

// Changes the record in memory only, with no range check; without player data the call does
// nothing.
void GameManager::SetCurrentLevelIndex(int32_t index) {
  if (PlayerData* player = PlayerData::Instance()) player->m_Data.m_CurrentLevelIndex = index;
}

float GameManager::SavePeriod() const {
  RemoteVariables* remote = RemoteVariables::Instance();
  return remote ? remote->m_Parameters.m_SavePeriod : 60.0f;
}

void GameManager::SetSavePeriod(float seconds) {
  if (RemoteVariables* remote = RemoteVariables::Instance()) remote->m_Parameters.m_SavePeriod = seconds;
}

// Takes a copy, so a later change to the remote list does not reach GetLevel until this runs
// again.
void GameManager::RegisterLevels() { m_Levels = OriginLevels(); }

std::string GameManager::GetLevel(int _index) const {
  if (_index < 0 || m_Levels.empty()) return {};
  // The index cannot be negative here, so the cast to size_t does not wrap. With 10 configured
  // levels, index 9 is the last of them, and index 10 gives 10 - 10 + 1 = 1, the first generated
  // level.
  if (static_cast<size_t>(_index) < m_Levels.size()) return m_Levels[static_cast<size_t>(_index)];
  // After the configured levels the generator makes new ones, tougher loop after loop, so the
  // player never meets the same layout twice in a row of levels.
  return GeneratedLevelName(static_cast<int64_t>(_index) - static_cast<int64_t>(m_Levels.size()) + 1);
}

bool GameManager::ApplyFetchedConfiguration() {
  if (!Engine::RemoteConfig::TakeFetched()) return false;
  RemoteVariables* remote = RemoteVariables::Instance();
  if (!remote) return false;
  // The order matters: RegisterLevels copies the play order out of the remote record, so the
  // record has to be refreshed first.
  remote->Initialize();
  RegisterLevels();
  if (IncrementalIdle::IncrementalManager* incremental = IncrementalIdle::IncrementalManager::Instance())
    incremental->Init();
  Core::Logger::Log("GameManager",
                    "Remote configuration applied from level " + std::to_string(CurrentLevelIndex() + 1) + " on");
  return true;
}

void GameManager::OnEnable() {
  m_QuitListener = Engine::Application::Quitting().Add([this] { OnApplicationQuit(); });
  // In the background the platform may end the game without a word: what was played is kept.
  m_PauseListener = Engine::Application::Paused().Add([](bool paused) {
    if (PlayerData* player = PlayerData::Instance(); player && paused) player->SaveData();
  });
}

// The quit listener captures this, so it has to go when the component is disabled, or a quit could
// call into a manager that no longer exists.
void GameManager::OnDisable() {
  Engine::Application::Quitting().Remove(m_QuitListener);
  Engine::Application::Paused().Remove(m_PauseListener);
  m_QuitListener = 0;
  m_PauseListener = 0;
}

bool GameManager::IsKnownNotALevel(std::string_view scene) const {
  return std::find(m_NotLevels.begin(), m_NotLevels.end(), scene) != m_NotLevels.end();
}

void GameManager::MarkNotALevel(std::string scene) {
  if (!IsKnownNotALevel(scene)) m_NotLevels.push_back(std::move(scene));
}

// The reason is written on failure only; on success the caller's string stays as it was.
bool GameManager::IsInStartUpScene(std::string& reason) {
  if (Instance()) return true;
  reason = "the start-up scene holds no GameManager, so the game cannot start";
  return false;
}

void GameManager::OnApplicationQuit() {
  // Until the start-up has read the save, the record holds the asset's defaults: writing it (a
  // quit during the first frames) would wipe the player's progress.
  if (!m_SaveLoaded) return;
  if (PlayerData* player = PlayerData::Instance()) player->SaveData();
}

void GameManager::OnStart() {
  StartRoutine(IE_Startup());
  if (Data::LocalVariables* local = Data::LocalVariables::Instance()) local->InitEconomyChart();
}

void GameManager::OnFrame() {
  const float dt = Engine::Time::DeltaTime();
  m_SaveTime += dt;
  m_CurrentTime += dt;
  m_EconomyChartUpdateTime += dt;
  // The timer restarts from zero and drops the overshoot: with a period of 60 s, a save at 60.02 s
  // puts the next one at least another 60 s away.
  if (m_SaveTime >= SavePeriod()) {
    m_SaveTime = 0.0f;
    if (PlayerData* player = PlayerData::Instance()) player->SaveData();
  }
  Data::LocalVariables* local = Data::LocalVariables::Instance();
  if (local && m_EconomyChartUpdateTime >= local->m_EconomyChartUpdateFrequency) {
    // The chart gets the running total, which is never reset, while its own timer starts again
    // after each update.
    local->UpdateEconomyChart(m_CurrentTime);
    m_EconomyChartUpdateTime = 0.0f;
  }
}

Routine GameManager::IE_Startup() {
  m_State = State::Initializing;
  co_await Wait::Until([] { return PlayerData::Instance() != nullptr; });
  PlayerData::Instance()->LoadData();
  m_SaveLoaded = true;
  // The tap stage keeps its passed flag and LevelSetup's changed link from one pass to the next,
  // so the reset has to come before Setup starts the loop.
  if (auto* db = LevelLoop::LevelLoopStateDB::Instance()) {
    for (std::string_view name : {Events::WaitTapToPlay.m_State, Events::Finish.m_State})
      if (Core::LevelLoop::State* state = db->GetItem(name)) state->Reset();
  }
  co_await IE_RemoteLoad();
  RegisterLevels();
  co_await Wait::NextFrame();
  co_await IE_LoadUI();
  Setup();
}

Routine GameManager::IE_RemoteLoad() {
  if (RemoteVariables* remote = RemoteVariables::Instance()) remote->Initialize();
  // Start-up goes no further until the remote record reports ready, so the play order and the
  // performance setup come after it.
  co_await Wait::Until([this] { return IsRemoteReady(); });
  if (PerformanceManager* performance = PerformanceManager::Instance()) performance->Setup();
}

Routine GameManager::IE_LoadUI() {
  Engine::SceneManager& scenes = *Engine::SceneManager::Current();
  const Engine::Scene* level = LoadedLevelScene();
  // Read before the unloading below, which may take this scene away; with no third scene the name
  // becomes empty.
  m_DebugSceneName = level ? level->Name() : std::string();
  if (scenes.SceneCount() > STARTUP_SCENE_INDEX + 1) {
    // The names are collected first because each unload shifts the positions of the scenes behind
    // it. Index 0, the start-up scene, is spared, and each unload finishes before the next begins.
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->Name());
    for (size_t i = STARTUP_SCENE_INDEX + 1; i < names.size(); ++i) {
      auto op = scenes.UnloadSceneAsync(names[i]);
      co_await Wait::Until([op] { return op->isDone; });
    }
  }
  co_await Wait::EndOfFrame();
  if (!scenes.GetSceneByName(UI_SCENE)) {
    auto op = scenes.LoadSceneAsync(UI_SCENE);
    co_await Wait::Until([op] { return op->isDone; });
    // Without its screens nothing can be played, tapped or left: the game ends with the reason.
    if (op->failed) {
      Core::Logger::LogError("GameManager",
                             "The interface scene \"" + std::string(UI_SCENE) + "\" could not be loaded");
      Engine::Application::Fail("the interface scene \"" + std::string(UI_SCENE) +
                                "\" could not be loaded: " + op->error);
      // The condition never holds: the routine is parked here so that IE_Startup does not go on to
      // Setup and start the level loop without an interface.
      co_await Wait::Until([] { return false; });
    }
    co_await Wait::NextFrame();
  }
}

void GameManager::Setup() {
  if (IncrementalIdle::IncrementalManager* incremental = IncrementalIdle::IncrementalManager::Instance())
    incremental->Init();
  auto* db = LevelLoop::LevelLoopStateDB::Instance();
  // An empty database and a first item that names no state both end up as null, so the one check
  // below covers them.
  m_CurrentLevelState = db && !db->m_Items.empty() ? db->m_Items.front() : nullptr;
  if (!m_CurrentLevelState) {
    Core::Logger::LogError("GameManager", "The level-loop state database has no states; the level loop cannot start");
    Engine::Application::Fail("the level-loop state database has no states");
    return;
  }
  // A state runs at most once a frame: the list never grows past the database.
  m_StatesThisFrame.reserve(db->m_Items.size());
  StartRoutine(DoLevelLoop());
}

// Known stages bring their own event names; for others the name is built from the asset name and a
// suffix. Since name is only a view, the built text has to live in the member m_StageEvent, where
// it stays valid until the next such name overwrites it.
void GameManager::TriggerStageEvent(const Core::LevelLoop::State& state, bool start) {
  std::string_view name;
  if (const LevelLoopStage* stage = Events::FindStage(state.AssetName()))
    name = start ? stage->m_Start : stage->m_End;
  else
    name = m_StageEvent.assign(state.AssetName()).append(start ? Events::START_SUFFIX : Events::END_SUFFIX);
  m_StageParams[EventKeys::LevelIndex] = CurrentLevelIndex();
  EventManager::TriggerEvent(name, m_StageParams);
}

bool GameManager::CheckNotLooping(Core::LevelLoop::State& state) {
  const int64_t frame = Engine::Time::FrameCount();
  // The first state of a new frame empties the list, so only states entered within the same frame
  // are compared.
  if (frame != m_LoopFrame) {
    m_LoopFrame = frame;
    m_StatesThisFrame.clear();
  }
  const auto seen = std::find(m_StatesThisFrame.begin(), m_StatesThisFrame.end(), &state);
  if (seen == m_StatesThisFrame.end()) {
    m_StatesThisFrame.push_back(&state);
    return true;
  }
  std::string path;
  // The path starts at the repeated state and leaves out what led to it: entering C, A, B and A
  // again in one frame reports "A -> B -> A".
  for (auto it = seen; it != m_StatesThisFrame.end(); ++it) path += (*it)->AssetName() + " -> ";
  path += state.AssetName();
  Core::Logger::LogError("GameManager", "The level-loop states " + path + " loop without waiting a frame");
  Engine::Application::Fail("the level-loop states " + path + " loop without waiting a frame");
  return false;
}

Routine GameManager::DoLevelLoop() {
  for (;;) {
    // Looked at between states only, so clearing the flag lets the running state finish, end event
    // included, before the loop stops.
    if (!m_IsGameReady) co_return;
    Core::LevelLoop::State* state = m_CurrentLevelState;
    if (!state) {
      Core::Logger::LogError("GameManager", "A level-loop state has no next state; the level loop stops");
      Engine::Application::Fail("a level-loop state has no next state");
      co_return;
    }
    // Checked before the start delay, so a state is counted in the frame it is entered, not the
    // one its action begins in.
    if (!CheckNotLooping(*state)) co_return;
    if (state->m_StartDelay > 0.0f) co_await Wait::Seconds(state->m_StartDelay);
    TriggerStageEvent(*state, true);
    co_await state->DoAction();
    if (state->m_EndDelay > 0.0f) co_await Wait::Seconds(state->m_EndDelay);
    TriggerStageEvent(*state, false);
    // Read only after the action and the end event, so a link changed while the state ran already
    // decides where the loop goes next.
    m_CurrentLevelState = state->m_NextState;
  }
}

}  // namespace Orvane::Managers
