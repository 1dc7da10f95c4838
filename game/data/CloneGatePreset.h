#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "game/data/DropType.h"

namespace Orvane::Data {

// What a money thrower throws for each kind of drop: the token's template (a CollectableBuff
// with a rigid body) and the colour the machine is painted in. A data asset
// (Programming/Assets/Presets/<Name>.json):
//   {"type": "CloneGatePreset", "m_TypeParameters": [{"m_DropType": 0, "m_DropObject":
//    {"template": "BuffMoney"}, "m_ObjectColor": "#FFC83D"}]}
class CloneGatePreset : public Engine::DataAsset {
 public:
  struct TypeParameters {
    DropType m_DropType = DropType::Money;
    Engine::TemplateRef m_DropObject;
    Engine::Color m_ObjectColor = Engine::Color::White();
    static void Describe(Engine::Schema<TypeParameters>& s);
  };

  std::vector<TypeParameters> m_TypeParameters;

  // The first entry of `type`, or null (a thrower reports a missing one when it loads).
  const TypeParameters* GetTypeParameters(DropType type) const;

  static void Describe(Engine::Schema<CloneGatePreset>& s);
  void OnValidate(Engine::LoadIssues& issues) override;
};

}  // namespace Orvane::Data
