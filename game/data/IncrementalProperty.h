#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Schema.h"

namespace Orvane::IncrementalIdle {

// What a remote upgrade table may hold: a step costs at most the most coins a save keeps, and
// a table is short enough to show.
constexpr int64_t MAX_UPGRADE_COST = 1000000000000000;
constexpr double MAX_UPGRADE_VALUE = 1e6;
constexpr size_t MAX_UPGRADE_STEPS = 1000;
constexpr size_t MAX_UPGRADES = 64;

// One step of an upgrade table.
struct IncrementalValue {
  int64_t m_Cost = 0;
  float m_Value = 0.0f;
  static void Describe(Engine::Schema<IncrementalValue>& s) {
    s.Field("m_Cost", &IncrementalValue::m_Cost).Range(0, MAX_UPGRADE_COST);
    s.Field("m_Value", &IncrementalValue::m_Value).Range(-MAX_UPGRADE_VALUE, MAX_UPGRADE_VALUE);
  }
};

// A step with a stamina value; declared for the data, unused by the game.
struct StaminaValue : IncrementalValue {
  float m_MaxStamina = 0.0f;
  static void Describe(Engine::Schema<StaminaValue>& s) {
    s.Inherit<IncrementalValue>();
    s.Field("m_MaxStamina", &StaminaValue::m_MaxStamina).Range(0, MAX_UPGRADE_VALUE);
  }
};

// One upgrade: its table of steps and its current step. The authoring fields travel with the
// record but have no run-time effect.
class IncrementalProperty {
 public:
  std::string m_Id;
  int32_t m_CurrentValueIndex = 0;
  std::vector<IncrementalValue> m_Values;

  // Null when `index` is outside the table.
  const IncrementalValue* GetValue(int index) const;
  const IncrementalValue* GetCurrentValue() const { return GetValue(m_CurrentValueIndex); }
  const IncrementalValue* GetNextValue() const;
  // Moves to the next step; false (and a log line) at the last one.
  bool IncrementValue();

  static void Describe(Engine::Schema<IncrementalProperty>& s);

 private:
  int32_t m_MaxCost = 0;
  float m_MaxValue = 0.0f;
  Engine::AnimationCurve m_CostCurve;
  Engine::AnimationCurve m_ValueCurve;
};

}  // namespace Orvane::IncrementalIdle
