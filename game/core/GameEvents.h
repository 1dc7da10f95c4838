#pragma once

#include <string_view>

namespace Orvane::Managers {

// One state of the level loop and the two events the loop announces for it: the state's name
// followed by "Start" (before its action) and by "End" (after it). The names are those of the
// state assets, so scenes, analytics and logs spell them the same.
struct LevelLoopStage {
  std::string_view m_State;
  std::string_view m_Start;
  std::string_view m_End;
};

// Every bus event that C++ code triggers or listens to, by name. Data (scenes, event feedbacks)
// keeps naming events as text; code names them here, so a misspelt name fails to compile
// instead of never firing.
namespace Events {

inline constexpr std::string_view START_SUFFIX = "Start";
inline constexpr std::string_view END_SUFFIX = "End";

inline constexpr LevelLoopStage LevelClear{"LevelClear", "LevelClearStart", "LevelClearEnd"};
inline constexpr LevelLoopStage LevelSetup{"LevelSetup", "LevelSetupStart", "LevelSetupEnd"};
inline constexpr LevelLoopStage WaitTapToPlay{"WaitTapToPlay", "WaitTapToPlayStart", "WaitTapToPlayEnd"};
inline constexpr LevelLoopStage WaitPlayerAct{"WaitPlayerAct", "WaitPlayerActStart", "WaitPlayerActEnd"};
inline constexpr LevelLoopStage Play{"Play", "PlayStart", "PlayEnd"};
inline constexpr LevelLoopStage Finish{"Finish", "FinishStart", "FinishEnd"};
inline constexpr LevelLoopStage LevelComplete{"LevelComplete", "LevelCompleteStart", "LevelCompleteEnd"};
inline constexpr LevelLoopStage LevelFail{"LevelFail", "LevelFailStart", "LevelFailEnd"};
inline constexpr LevelLoopStage NextLevel{"NextLevel", "NextLevelStart", "NextLevelEnd"};

inline constexpr LevelLoopStage LEVEL_LOOP[] = {LevelClear, LevelSetup,    WaitTapToPlay, WaitPlayerAct, Play,
                                                Finish,     LevelComplete, LevelFail,     NextLevel};

// The stage of the state named `state`, without building a name; null for a state the game does
// not know (whose events are then its name joined to the suffixes).
constexpr const LevelLoopStage* FindStage(std::string_view state) {
  for (const LevelLoopStage& stage : LEVEL_LOOP)
    if (stage.m_State == state) return &stage;
  return nullptr;
}

namespace detail {
constexpr bool IsJoined(std::string_view whole, std::string_view head, std::string_view tail) {
  return whole.size() == head.size() + tail.size() && whole.substr(0, head.size()) == head &&
         whole.substr(head.size()) == tail;
}
constexpr bool StagesAreNamedAfterTheirStates() {
  for (const LevelLoopStage& stage : LEVEL_LOOP)
    if (!IsJoined(stage.m_Start, stage.m_State, START_SUFFIX) || !IsJoined(stage.m_End, stage.m_State, END_SUFFIX))
      return false;
  return true;
}
}  // namespace detail
static_assert(detail::StagesAreNamedAfterTheirStates(), "a stage's events are its state's name and a suffix");

// Gameplay events.
inline constexpr std::string_view OnCollectMoney = "OnCollectMoney";
inline constexpr std::string_view TriggerFinishPlatform = "TriggerFinishPlatform";
inline constexpr std::string_view OnFinish = "OnFinish";  // triggered without parameters
inline constexpr std::string_view AddSkill = "AddSkill";
inline constexpr std::string_view AddBuff = "AddBuff";
inline constexpr std::string_view OnChangeWeapon = "OnChangeWeapon";
inline constexpr std::string_view OnTutorialShow = "OnTutorialShow";
inline constexpr std::string_view OnTutorialHide = "OnTutorialHide";
inline constexpr std::string_view SimulationEnter = "SimulationEnter";  // triggered without parameters
inline constexpr std::string_view SimulationExit = "SimulationExit";    // triggered without parameters

}  // namespace Events

// The parameter keys, spelt as their senders write them (plain text pointers, so that they also
// make the keys of a parameter dictionary's initialiser).
namespace EventKeys {

inline constexpr const char* LevelIndex = "levelindex";  // every level-loop event: int32, the saved level index
inline constexpr const char* Amount = "_amount";         // OnCollectMoney: int32, the coins added
inline constexpr const char* IsUIEffectActive = "_isUIEffectActive";              // OnCollectMoney: bool
inline constexpr const char* UIEffectStartTransform = "_uiEffectStartTransform";  // OnCollectMoney: ref
inline constexpr const char* IsLast = "_isLast";    // TriggerFinishPlatform: bool, the last ground
inline constexpr const char* Skill = "skill";       // AddSkill: ref to the Skill
inline constexpr const char* Buff = "buff";         // AddBuff: int32, a BaseShooter::BuffType
inline constexpr const char* Shooter = "_shooter";  // OnChangeWeapon: ref to the new BaseShooter
inline constexpr const char* Id = "id";             // OnTutorialShow, OnTutorialHide: the tutorial's id

}  // namespace EventKeys

}  // namespace Orvane::Managers
