/*
 * Holds the lookup and the checks behind the gates' titles, factors and colours. The Describe
 * functions bind the JSON field names to members, OnValidate reports entries whose type is out of
 * range, and GetTypeParameters finds the entry for a type.
 */
#include "game/data/DefaultGatePreset.h"

#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Data {

const char* GateTypeName(GateType type) {
  switch (type) {
    case GateType::Damage:
      return "Damage";
    case GateType::FireRate:
      return "FireRate";
    case GateType::Range:
      return "Range";
  }
  // Reached when the value is none of the three enumerators.
  return "an unknown GateType";
}

void DefaultGatePreset::TypeParameters::Describe(Engine::Schema<TypeParameters>& s) {
  s.Field("m_GateType", &TypeParameters::m_GateType);
  s.Field("m_Title", &TypeParameters::m_Title);
  s.Field("m_IndicatorMultiplier", &TypeParameters::m_IndicatorMultiplier);
  s.Field("m_CollectMultiplier", &TypeParameters::m_CollectMultiplier);
  s.Field("m_PositiveColor", &TypeParameters::m_PositiveColor);
  s.Field("m_NotrColor", &TypeParameters::m_NotrColor);
  s.Field("m_NegativeColor", &TypeParameters::m_NegativeColor);
}

void DefaultGatePreset::Describe(Engine::Schema<DefaultGatePreset>& s) {
  s.Field("m_TypeParameters", &DefaultGatePreset::m_TypeParameters);
}

void DefaultGatePreset::OnValidate(Engine::LoadIssues& issues) {
  for (size_t i = 0; i < m_TypeParameters.size(); ++i) {
    const GateType type = m_TypeParameters[i].m_GateType;
    // A type read as 3 in the second entry is reported at "m_TypeParameters[1].m_GateType". The
    // test relies on Damage being the lowest enumerator and Range the highest, with no gaps.
    if (type < GateType::Damage || type > GateType::Range)
      issues.Error("m_TypeParameters[" + std::to_string(i) + "].m_GateType",
                   "must be 0 (Damage), 1 (FireRate) or 2 (Range)");
  }
}

// With two entries of one type the earlier wins. The result points into m_TypeParameters, so it
// should not be kept across changes to that vector.
const DefaultGatePreset::TypeParameters* DefaultGatePreset::GetTypeParameters(GateType type) const {
  for (const TypeParameters& entry : m_TypeParameters)
    if (entry.m_GateType == type) return &entry;
  return nullptr;
}

}  // namespace Orvane::Data
