/*
 * Walks one upgrade's table by index, with GetValue as the single bounds check behind the current
 * and next lookups and the step up, and declares the limits the record's fields are read with.
 */
#include "game/data/IncrementalProperty.h"

#include "engine/assets/Schema.h"
#include "game/core/Logger.h"

namespace Orvane::IncrementalIdle {

void IncrementalProperty::Describe(Engine::Schema<IncrementalProperty>& s) {
  s.Field("m_Id", &IncrementalProperty::m_Id);
  s.Field("m_MaxCost", &IncrementalProperty::m_MaxCost).Min(0);
  s.Field("m_MaxValue", &IncrementalProperty::m_MaxValue).Range(-MAX_UPGRADE_VALUE, MAX_UPGRADE_VALUE);
  s.Field("m_CostCurve", &IncrementalProperty::m_CostCurve).MaxCount(MAX_UPGRADE_STEPS);
  s.Field("m_ValueCurve", &IncrementalProperty::m_ValueCurve).MaxCount(MAX_UPGRADE_STEPS);
  // The top, 1000, is one past the last index of a full table (999); GetValue answers null for it.
  s.Field("m_CurrentValueIndex", &IncrementalProperty::m_CurrentValueIndex)
      .Range(0, static_cast<double>(MAX_UPGRADE_STEPS));
  s.Field("m_Values", &IncrementalProperty::m_Values).MaxCount(MAX_UPGRADE_STEPS);
}

const IncrementalValue* IncrementalProperty::GetValue(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Values.size())) return nullptr;
  return &m_Values[static_cast<size_t>(index)];
}

// On index 4 of five values this asks for 5 and gets null, which callers take as the maximum
// level.
const IncrementalValue* IncrementalProperty::GetNextValue() const { return GetValue(m_CurrentValueIndex + 1); }

bool IncrementalProperty::IncrementValue() {
  if (!GetNextValue()) {
    Core::Logger::Log(m_Id, "Value has reached max value");
    return false;
  }
  ++m_CurrentValueIndex;
  return true;
}

}  // namespace Orvane::IncrementalIdle
