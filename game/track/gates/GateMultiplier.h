#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class MeshRenderer;
}

namespace Orvane::RunnerGenerator {

class GateDefault;

// A trigger zone in front of a stat gate that swallows what runs into it (objects on
// m_LayerMask) and raises the gate's number by m_IncreaseValue for each. A plinko gate's own
// balls go back to its pool; anything else is destroyed.
class GateMultiplier : public Engine::Component {
 public:
  Engine::LayerMask m_LayerMask;
  Engine::Ref<GateDefault> m_Gate;
  float m_IncreaseValue = 1.0f;
  // A component that shows text (TextLabel): "+N" or "-N".
  Engine::Ref<Engine::Component> m_ValueText;
  // Tinted in the linked gate's colour for the sign of m_IncreaseValue.
  Engine::Ref<Engine::MeshRenderer> m_Renderer;

  // The tint and the text.
  void OnStart() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<GateMultiplier>& s);
};

}  // namespace Orvane::RunnerGenerator
