#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Hash.h"

namespace Orvane::Engine {

class AnimationClip;

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// How a condition compares its parameter with m_Threshold. Bool parameters take Equals and
// NotEqual (a non-zero threshold is true); triggers ignore the mode: the trigger must be set.
enum class AnimatorConditionMode : int32_t { Greater = 0, Less = 1, Equals = 2, NotEqual = 3 };

// Whether a state repeats its clip: as the clip says, always, or once.
enum class AnimatorLoop : int32_t { Clip = 0, Loop = 1, Once = 2 };

struct AnimatorParameter {
  std::string m_Name;
  AnimatorParameterType m_Type = AnimatorParameterType::Float;
  // Start value: the float, the integer (rounded), or for a bool non-zero as true.
  float m_Default = 0.0f;

  static void Describe(Schema<AnimatorParameter>& s);
};

struct AnimatorCondition {
  std::string m_Parameter;
  AnimatorConditionMode m_Mode = AnimatorConditionMode::Equals;
  float m_Threshold = 0.0f;

  static void Describe(Schema<AnimatorCondition>& s);
};

struct AnimatorState {
  std::string m_Name;
  // Null: the state poses nothing and its time does not run.
  AnimationClip* m_Clip = nullptr;
  float m_Speed = 1.0f;
  // A float parameter the speed is multiplied by (a fire rate); empty for none.
  std::string m_SpeedParameter;
  AnimatorLoop m_Loop = AnimatorLoop::Clip;

  static void Describe(Schema<AnimatorState>& s);
};

// A change of state, taken as soon as all its conditions hold (and, with an exit time, once the
// state's normalised time has reached m_ExitTime). Transitions are immediate: the new state
// starts at its time 0. Any-state transitions (m_From empty) are tried before the current
// state's own, each list in file order; the first that may go, goes.
struct AnimatorTransition {
  // The state it leaves; empty for any state.
  std::string m_From;
  std::string m_To;
  std::vector<AnimatorCondition> m_Conditions;
  bool m_HasExitTime = false;
  // Normalised time of the state it leaves (1 = the end of the first play of the clip; 2.5 =
  // half-way through the third loop). Reached part-way through a frame, the rest of the frame
  // plays in the new state.
  float m_ExitTime = 1.0f;
  // Any-state transitions only: whether one may restart the state it leads to.
  bool m_CanTransitionToSelf = false;

  static void Describe(Schema<AnimatorTransition>& s);
};

// A data asset ("AnimatorController"): the parameters, states and transitions an Animator plays.
// Prepare() checks names and builds the look-up tables; the asset database runs it at load.
class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorParameter> m_Parameters;
  std::vector<AnimatorState> m_States;
  std::vector<AnimatorTransition> m_Transitions;
  // The state an animator starts in; empty for the first state.
  std::string m_DefaultState;

  static void Describe(Schema<AnimatorController>& s);
  void OnValidate(LoadIssues& issues) override { Prepare(issues); }

  // Checks the authored data (a transition or condition that names a missing state or parameter
  // is reported and left out) and builds the tables below. Call again after a change in code.
  void Prepare(LoadIssues& issues);
  bool IsPrepared() const { return m_Prepared; }
  // Grows at every Prepare(), so animators can tell that their tables are stale.
  uint32_t Version() const { return m_Version; }

  // The hash of a name (its low 32 bits), the first test of every look-up by name.
  static constexpr uint32_t HashName(std::string_view name) { return static_cast<uint32_t>(Fnv1a(name)); }
  // Index in m_Parameters / m_States, or -1. No allocation.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int DefaultState() const { return m_Default; }

  // --- Tables built by Prepare(), read by the Animator every frame. ---
  struct Condition {
    int32_t parameter;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int32_t to;
    uint32_t firstCondition, conditionCount;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };
  struct StateInfo {
    int32_t speedParameter;  // float parameter index or -1
    uint32_t firstTransition, transitionCount;
    // Largest exit time of its transitions (0 without any): past it and at the end of a clip
    // played once, only a parameter change can move the state on.
    float lastExitTime;
  };
  const StateInfo& State(int index) const { return m_StateInfo[static_cast<size_t>(index)]; }
  const Transition* Transitions() const { return m_CompiledTransitions.data(); }
  const Condition* Conditions() const { return m_CompiledConditions.data(); }
  // Any-state transitions are the first AnyStateCount() entries of Transitions().
  uint32_t AnyStateCount() const { return m_AnyStateCount; }

 private:
  bool CompileTransition(const AnimatorTransition& t, const std::string& field, LoadIssues& issues);

  std::vector<uint32_t> m_ParameterHashes;
  std::vector<uint32_t> m_StateHashes;
  std::vector<StateInfo> m_StateInfo;
  std::vector<Transition> m_CompiledTransitions;
  std::vector<Condition> m_CompiledConditions;
  uint32_t m_AnyStateCount = 0;
  int m_Default = -1;
  uint32_t m_Version = 0;
  bool m_Prepared = false;
};

}  // namespace Orvane::Engine
