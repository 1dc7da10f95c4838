#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "game/data/GateType.h"

namespace Orvane::Data {

// How stat gates of each type read: their title, the factor between a gate's value and the
// number shown, the share of the value that reaches the weapon when the squad passes, and the
// colours for a positive, zero and negative number. A data asset
// (Programming/Assets/Presets/<Name>.json):
//   {"type": "DefaultGatePreset", "m_TypeParameters": [{"m_GateType": 0, "m_Title": "DAMAGE", ...}]}
class DefaultGatePreset : public Engine::DataAsset {
 public:
  struct TypeParameters {
    GateType m_GateType = GateType::Damage;
    std::string m_Title;
    float m_IndicatorMultiplier = 1.0f;
    float m_CollectMultiplier = 0.1f;
    Engine::Color m_PositiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color m_NotrColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color m_NegativeColor{1.0f, 0.0f, 0.0f, 1.0f};

    // The colour for a number: positive above 0, negative below, neutral at exactly 0.
    const Engine::Color& ColorFor(float value) const {
      return value > 0.0f ? m_PositiveColor : value < 0.0f ? m_NegativeColor : m_NotrColor;
    }
    static void Describe(Engine::Schema<TypeParameters>& s);
  };

  std::vector<TypeParameters> m_TypeParameters;

  // The first entry of `type`, or null. Every type placed in a level needs one; the gates
  // report a missing one when they load.
  const TypeParameters* GetTypeParameters(GateType type) const;

  static void Describe(Engine::Schema<DefaultGatePreset>& s);
  void OnValidate(Engine::LoadIssues& issues) override;
};

}  // namespace Orvane::Data
