/*
 * Turns parameters, states and transitions that refer to each other by name into index tables
 * which an animator can walk without comparing strings. Prepare rebuilds the tables in a fixed
 * order, parameters, states, default state and transitions, because each step looks up names
 * registered by the ones before. CompileTransition adds one transition with its conditions, or
 * reports a fault and adds nothing. Faulty settings are reported and then replaced or left out, so
 * one bad entry does not stop the rest. Each call raises the version, which tells a bound animator
 * that its indices are out of date.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

void AnimatorParameter::Describe(Schema<AnimatorParameter>& s) {
  s.Field("m_Name", &AnimatorParameter::m_Name);
  s.Field("m_Type", &AnimatorParameter::m_Type);
  s.Field("m_Default", &AnimatorParameter::m_Default);
}

void AnimatorCondition::Describe(Schema<AnimatorCondition>& s) {
  s.Field("m_Parameter", &AnimatorCondition::m_Parameter);
  s.Field("m_Mode", &AnimatorCondition::m_Mode);
  s.Field("m_Threshold", &AnimatorCondition::m_Threshold);
}

void AnimatorState::Describe(Schema<AnimatorState>& s) {
  s.Field("m_Name", &AnimatorState::m_Name);
  s.Field("m_Clip", &AnimatorState::m_Clip);
  s.Field("m_Speed", &AnimatorState::m_Speed);
  s.Field("m_SpeedParameter", &AnimatorState::m_SpeedParameter);
  s.Field("m_Loop", &AnimatorState::m_Loop);
}

void AnimatorTransition::Describe(Schema<AnimatorTransition>& s) {
  s.Field("m_From", &AnimatorTransition::m_From);
  s.Field("m_To", &AnimatorTransition::m_To);
  s.Field("m_Conditions", &AnimatorTransition::m_Conditions);
  s.Field("m_HasExitTime", &AnimatorTransition::m_HasExitTime);
  s.Field("m_ExitTime", &AnimatorTransition::m_ExitTime);
  s.Field("m_CanTransitionToSelf", &AnimatorTransition::m_CanTransitionToSelf);
}

// Lists only the authored fields; the compiled tables are derived from them by Prepare. The names
// here are also the ones its error messages use.
void AnimatorController::Describe(Schema<AnimatorController>& s) {
  s.Field("m_Parameters", &AnimatorController::m_Parameters);
  s.Field("m_States", &AnimatorController::m_States);
  s.Field("m_Transitions", &AnimatorController::m_Transitions);
  s.Field("m_DefaultState", &AnimatorController::m_DefaultState);
}

namespace {
// Compares the hash first and the name only on a match, so two names with the same hash are still
// told apart. The search runs over the hashes, not the items, so during Prepare it sees just the
// entries registered so far, and of two equal names it returns the first.
int FindByHash(const std::vector<uint32_t>& hashes, std::string_view name, auto nameAt) {
  const uint32_t h = AnimatorController::HashName(name);
  for (size_t i = 0; i < hashes.size(); ++i)
    if (hashes[i] == h && nameAt(i) == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Finds nothing before Prepare has filled the hashes, and a parameter renamed afterwards is not
// found under its new name until Prepare runs again.
int AnimatorController::FindParameter(std::string_view name) const {
  return FindByHash(m_ParameterHashes, name, [this](size_t i) -> const std::string& { return m_Parameters[i].m_Name; });
}

int AnimatorController::FindState(std::string_view name) const {
  return FindByHash(m_StateHashes, name, [this](size_t i) -> const std::string& { return m_States[i].m_Name; });
}

void AnimatorController::Prepare(LoadIssues& issues) {
  ++m_Version;
  m_ParameterHashes.clear();
  m_StateHashes.clear();
  m_StateInfo.clear();
  m_CompiledTransitions.clear();
  m_CompiledConditions.clear();
  m_AnyStateCount = 0;
  m_Default = -1;

  // Names are checked as the tables grow, so a duplicate finds the first of its name.
  for (size_t i = 0; i < m_Parameters.size(); ++i) {
    AnimatorParameter& p = m_Parameters[i];
    const std::string field = "m_Parameters[" + std::to_string(i) + "]";
    // A value read as a number may lie outside the enum. It is replaced here because the type is
    // later used in switches and comparisons.
    if (p.m_Type < AnimatorParameterType::Float || p.m_Type > AnimatorParameterType::Trigger) {
      issues.Error(field + ".m_Type", "must be 0 (float), 1 (int), 2 (bool) or 3 (trigger); float is used");
      p.m_Type = AnimatorParameterType::Float;
    }
    if (p.m_Name.empty())
      issues.Error(field + ".m_Name", "a parameter needs a name");
    else if (FindParameter(p.m_Name) >= 0)
      issues.Error(field + ".m_Name", "another parameter is already named \"" + p.m_Name + "\"");
    // Added even for an empty or repeated name, so that position i in the hashes stays position i
    // in m_Parameters. A repeated one cannot be reached by name.
    m_ParameterHashes.push_back(HashName(p.m_Name));
  }

  for (size_t i = 0; i < m_States.size(); ++i) {
    AnimatorState& s = m_States[i];
    const std::string field = "m_States[" + std::to_string(i) + "]";
    if (s.m_Name.empty())
      issues.Error(field + ".m_Name", "a state needs a name");
    else if (FindState(s.m_Name) >= 0)
      issues.Error(field + ".m_Name", "another state is already named \"" + s.m_Name + "\"");
    m_StateHashes.push_back(HashName(s.m_Name));
    // Written as a negated test so that not-a-number, which fails every comparison, is rejected
    // together with negative speeds.
    if (!(s.m_Speed >= 0.0f) || !std::isfinite(s.m_Speed)) {
      issues.Error(field + ".m_Speed", "must be a number of at least 0; 1 is used");
      s.m_Speed = 1.0f;
    }
    if (s.m_Loop < AnimatorLoop::Clip || s.m_Loop > AnimatorLoop::Once) {
      issues.Error(field + ".m_Loop", "must be 0 (as the clip), 1 (loop) or 2 (once); the clip's is used");
      s.m_Loop = AnimatorLoop::Clip;
    }
    // A speed parameter of -1 means none, and it stays so when the name is wrong: the state then
    // runs at its own speed.
    StateInfo info{-1, 0, 0, 0.0f};
    if (!s.m_SpeedParameter.empty()) {
      const int p = FindParameter(s.m_SpeedParameter);
      if (p < 0 || m_Parameters[static_cast<size_t>(p)].m_Type != AnimatorParameterType::Float)
        issues.Error(field + ".m_SpeedParameter", "no float parameter named \"" + s.m_SpeedParameter + "\"");
      else
        info.speedParameter = p;
    }
    m_StateInfo.push_back(info);
  }

  if (m_States.empty()) issues.Error("m_States", "a controller needs at least one state");
  if (m_DefaultState.empty()) {
    // With no state at all the default stays -1, and the animator then enters nothing.
    m_Default = m_States.empty() ? -1 : 0;
  } else {
    m_Default = FindState(m_DefaultState);
    if (m_Default < 0) {
      issues.Error("m_DefaultState", "no state named \"" + m_DefaultState + "\"; the first state is used");
      m_Default = m_States.empty() ? -1 : 0;
    }
  }

  for (size_t i = 0; i < m_Transitions.size(); ++i) {
    const AnimatorTransition& t = m_Transitions[i];
    // Reported in a pass of its own, because both passes below skip a transition with an unknown
    // source without a word.
    if (!t.m_From.empty() && FindState(t.m_From) < 0)
      issues.Error("m_Transitions[" + std::to_string(i) + "].m_From",
                   "no state named \"" + t.m_From + "\"; the transition is left out");
  }
  // Any-state transitions first, then each state's own in one run, so the animator walks two
  // short contiguous ranges per frame.
  for (size_t i = 0; i < m_Transitions.size(); ++i)
    if (m_Transitions[i].m_From.empty() &&
        CompileTransition(m_Transitions[i], "m_Transitions[" + std::to_string(i) + "]", issues))
      ++m_AnyStateCount;
  // Each state's run starts where the table ends at that moment. With 2 any-state transitions and
  // 3 for the first state, that state has firstTransition 2 and count 3, and the second state
  // starts at 5.
  for (size_t s = 0; s < m_States.size(); ++s) {
    StateInfo& info = m_StateInfo[s];
    info.firstTransition = static_cast<uint32_t>(m_CompiledTransitions.size());
    for (size_t i = 0; i < m_Transitions.size(); ++i) {
      const AnimatorTransition& t = m_Transitions[i];
      // FindState returns the first of two states with one name, so the second gets no transitions
      // of its own.
      if (t.m_From.empty() || FindState(t.m_From) != static_cast<int>(s)) continue;
      if (!CompileTransition(t, "m_Transitions[" + std::to_string(i) + "]", issues)) continue;
      // Only transitions that compiled count here. The animator uses this time to tell how long a
      // clip that has ended must go on counting.
      if (t.m_HasExitTime) info.lastExitTime = std::max(info.lastExitTime, t.m_ExitTime);
    }
    info.transitionCount = static_cast<uint32_t>(m_CompiledTransitions.size()) - info.firstTransition;
  }
  m_Prepared = true;
}

// The checks on the transition itself come before anything is added, so an early return leaves
// both tables as they were.
bool AnimatorController::CompileTransition(const AnimatorTransition& t, const std::string& field, LoadIssues& issues) {
  const int to = FindState(t.m_To);
  if (to < 0) {
    issues.Error(field + ".m_To", "no state named \"" + t.m_To + "\"; the transition is left out");
    return false;
  }
  if (t.m_HasExitTime && t.m_From.empty()) {
    issues.Error(field + ".m_HasExitTime", "an any-state transition has no exit time; the transition is left out");
    return false;
  }
  if (t.m_HasExitTime && (!(t.m_ExitTime >= 0.0f) || !std::isfinite(t.m_ExitTime))) {
    issues.Error(field + ".m_ExitTime", "must be a normalised time of at least 0; the transition is left out");
    return false;
  }
  // An empty condition list always holds, so without an exit time such a transition would go as
  // soon as its state is entered.
  if (!t.m_HasExitTime && t.m_Conditions.empty()) {
    issues.Error(field, "a transition needs a condition or an exit time; the transition is left out");
    return false;
  }
  // Marks where this transition's conditions begin, both for the compiled entry and for taking
  // them back after a fault.
  const size_t first = m_CompiledConditions.size();
  for (size_t c = 0; c < t.m_Conditions.size(); ++c) {
    const AnimatorCondition& condition = t.m_Conditions[c];
    const std::string where = field + ".m_Conditions[" + std::to_string(c) + "]";
    const int p = FindParameter(condition.m_Parameter);
    std::string key, problem;
    if (p < 0) {
      key = ".m_Parameter", problem = "no parameter named \"" + condition.m_Parameter + "\"";
    } else {
      const AnimatorParameterType type = m_Parameters[static_cast<size_t>(p)].m_Type;
      if (condition.m_Mode < AnimatorConditionMode::Greater || condition.m_Mode > AnimatorConditionMode::NotEqual)
        key = ".m_Mode", problem = "must be 0 (greater), 1 (less), 2 (equals) or 3 (not equal)";
      else if (type == AnimatorParameterType::Bool &&
               (condition.m_Mode == AnimatorConditionMode::Greater || condition.m_Mode == AnimatorConditionMode::Less))
        key = ".m_Mode", problem = "a bool parameter is compared with 2 (equals) or 3 (not equal)";
      else
        m_CompiledConditions.push_back({p, type, condition.m_Mode, condition.m_Threshold});
    }
    // A filled `problem` is the sign of a fault; a condition without one has been added to the
    // table.
    if (!problem.empty()) {
      issues.Error(where + key, problem + "; the transition is left out");
      // Drops the conditions already added for this transition. If `first` is 4 and the third
      // condition fails, the table goes from 6 entries back to 4, so the next transition's run
      // starts in the right place.
      m_CompiledConditions.resize(first);
      return false;
    }
  }
  // The authored count can be used for the compiled run because every condition was added by the
  // time this is reached.
  m_CompiledTransitions.push_back({to, static_cast<uint32_t>(first), static_cast<uint32_t>(t.m_Conditions.size()),
                                   t.m_HasExitTime, t.m_ExitTime, t.m_CanTransitionToSelf});
  return true;
}

}  // namespace Orvane::Engine
