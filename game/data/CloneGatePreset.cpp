/*
 * Ties a drop type to what is thrown for it. The Describe functions bind the JSON field names to
 * members, OnValidate reports bad entries by index, and GetTypeParameters looks an entry up by
 * type.
 */
#include "game/data/CloneGatePreset.h"

#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Data {

const char* DropTypeName(DropType type) {
  switch (type) {
    case DropType::Money:
      return "Money";
    case DropType::FireRate:
      return "FireRate";
    case DropType::Damage:
      return "Damage";
    case DropType::Range:
      return "Range";
  }
  // Reached when the value is none of the four enumerators, for example a number cast to DropType.
  return "an unknown DropType";
}

void CloneGatePreset::TypeParameters::Describe(Engine::Schema<TypeParameters>& s) {
  s.Field("m_DropType", &TypeParameters::m_DropType);
  s.Field("m_DropObject", &TypeParameters::m_DropObject);
  s.Field("m_ObjectColor", &TypeParameters::m_ObjectColor);
}

void CloneGatePreset::Describe(Engine::Schema<CloneGatePreset>& s) {
  s.Field("m_TypeParameters", &CloneGatePreset::m_TypeParameters);
}

void CloneGatePreset::OnValidate(Engine::LoadIssues& issues) {
  for (size_t i = 0; i < m_TypeParameters.size(); ++i) {
    const std::string at = "m_TypeParameters[" + std::to_string(i) + "]";
    const DropType type = m_TypeParameters[i].m_DropType;
    // Relies on the enumerators running without gaps from Money (0) to Range (3); a type added
    // after Range needs a new upper bound here.
    if (type < DropType::Money || type > DropType::Range)
      issues.Error(at + ".m_DropType", "must be 0 (Money), 1 (FireRate), 2 (Damage) or 3 (Range)");
    if (!m_TypeParameters[i].m_DropObject) issues.Error(at + ".m_DropObject", "names no template");
  }
}

// The result points into m_TypeParameters, so changing that vector can leave it dangling.
const CloneGatePreset::TypeParameters* CloneGatePreset::GetTypeParameters(DropType type) const {
  for (const TypeParameters& entry : m_TypeParameters)
    if (entry.m_DropType == type) return &entry;
  return nullptr;
}

}  // namespace Orvane::Data
