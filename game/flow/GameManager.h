#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Engine {
class Scene;
}
namespace Orvane::Core::LevelLoop {
class State;
}
namespace Orvane::LevelLoop {
class LevelLoopStateDB;
}
namespace Orvane::Data {
class LocalVariables;
namespace Remote {
class RemoteVariables;
}
namespace Local {
class PlayerData;
}
}  // namespace Orvane::Data

namespace Orvane::Managers {

// The root of the game's flow: loads the save, applies the remote configuration, builds the
// play order, brings in the interface scene and then runs the level loop for the rest of the
// game. Holds the game-flow state that the loop's actions set and wait on, and saves the player
// data on a timer, when the application is paused (sent to the background, focus lost) and at
// quit; the level's end saves too (see ActionLevelComplete, ActionLevelFail).
class GameManager : public Core::Utilities::SingletonComponent<GameManager> {
 public:
  enum class State : int32_t {
    Initializing = 0,
    Awaiting = 1,
    ClearingLevel = 2,
    LevelSetingUp = 3,
    WaitingTapToPlay = 4,
    WaitingPlayerAct = 5,
    Playing = 6,
    Finishing = 7,
    Completed = 8,
    Failed = 9,
    NextLevel = 10,
    RestartLevel = 11,
  };

  LevelLoop::LevelLoopStateDB* m_LevelLoopStates = nullptr;
  Data::LocalVariables* LocalVariables = nullptr;
  Data::Remote::RemoteVariables* m_RemoteVariables = nullptr;
  Data::Local::PlayerData* m_PlayerData = nullptr;
  Engine::Ref<Engine::SceneObject> m_MainCam;
  Engine::Ref<Engine::SceneObject> m_UICamera;
  State m_State = State::Initializing;
  bool m_IsPlayerAct = false;
  Core::LevelLoop::State* m_CurrentLevelState = nullptr;
  int32_t m_LastLevelIndex = 0;
  float m_LevelLoadProgression = 0.0f;
  std::string m_DebugSceneName = "TestLevelScene";
  std::vector<std::string> m_Levels;
  bool m_IsGameReady = true;

  // Where the loaded scenes stand during play: the start-up scene, the interface scene, the level.
  static constexpr size_t STARTUP_SCENE_INDEX = 0;
  static constexpr size_t UI_SCENE_INDEX = 1;
  static constexpr size_t LEVEL_SCENE_INDEX = 2;
  // The loaded level scene; null while only the start-up and interface scenes are loaded.
  static Engine::Scene* LoadedLevelScene();

  int32_t TargetFrameRate() const;
  bool IsDebug() const;
  bool IsRemoteReady() const;
  std::vector<std::string>& OriginLevels() const;
  static int32_t CurrentLevelIndex();
  static void SetCurrentLevelIndex(int32_t index);
  float SavePeriod() const;
  void SetSavePeriod(float seconds);

  void NextLevel() { m_State = State::NextLevel; }
  void RestartLevel() { m_State = State::RestartLevel; }
  void FinishLevel() { m_State = State::Finishing; }
  void CompleteLevel() { m_State = State::Completed; }
  void FailLevel() { m_State = State::Failed; }
  std::string GetCurrentLevel() const { return GetLevel(CurrentLevelIndex()); }
  // The level at `_index` of the play order. Past the configured levels the campaign goes on
  // with generated levels (GeneratedLevelName), a new one each; an empty play order gives the
  // empty name.
  std::string GetLevel(int _index) const;
  // The play order: the configured levels, in order.
  void RegisterLevels();
  // A level's start: a remote configuration fetched since (Engine::RemoteConfig::TakeFetched)
  // replaces the remote records, the play order and the upgrade tables from this level on, and
  // the services' lines are logged. True when a configuration was applied.
  bool ApplyFetchedConfiguration();
  // The name of the k-th generated level (1-based) after the configured ones.
  static std::string GeneratedLevelName(int64_t k) { return "Generated " + std::to_string(k); }
  // Scenes of the play order found to be no level when they loaded (see ActionLevelSetup).
  bool IsKnownNotALevel(std::string_view scene) const;
  void MarkNotALevel(std::string scene);
  // After the start-up scene loaded: true when it holds the game manager; otherwise false, with
  // the reason (the game would wait for ever).
  static bool IsInStartUpScene(std::string& reason);

  // Found only through Instance()'s search: the creation step does not register it.
  void OnCreate() override {}
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

  static void Describe(Engine::Schema<GameManager>& s);

 private:
  Engine::Routine IE_Startup();
  Engine::Routine IE_RemoteLoad();
  Engine::Routine IE_LoadUI();
  Engine::Routine DoLevelLoop();
  // Raises the state's start or end event with the level index.
  void TriggerStageEvent(const Core::LevelLoop::State& state, bool start);
  void Setup();
  void OnApplicationQuit();
  // Before a state runs: false (and the game fails, naming the states) when it already ran in
  // this frame, a loop of states that never waits.
  bool CheckNotLooping(Core::LevelLoop::State& state);

  float m_SaveTime = 0.0f;
  float m_CurrentTime = 0.0f;
  float m_EconomyChartUpdateTime = 0.0f;
  int m_QuitListener = 0;
  bool m_SaveLoaded = false;
  int m_PauseListener = 0;
  // The states started in the frame m_LoopFrame, in order.
  std::vector<Core::LevelLoop::State*> m_StatesThisFrame;
  int64_t m_LoopFrame = -1;
  // The stage events' parameters (and the event name of a state outside the known stages), kept
  // from one stage to the next so that moving through the level loop allocates nothing once
  // every stage has run.
  std::string m_StageEvent;
  EventParams m_StageParams;
  std::vector<std::string> m_NotLevels;
};

}  // namespace Orvane::Managers
