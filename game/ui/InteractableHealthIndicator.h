#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::RunnerGenerator {
class Interactable;
}

namespace Orvane::UI {

// The health number floating on a track object: follows the health of the nearest Interactable
// on its object or above (its damageable module's m_Health) and writes it, rounded, between
// m_PretFix and m_PostFix into a text (a world label). Shows nothing without an Interactable.
class InteractableHealthIndicator : public Engine::Component {
 public:
  // Fraction of the gap to the health closed per second.
  float m_LerpSpeed = 3.0f;
  std::string m_PretFix;
  std::string m_PostFix;
  // A component that shows text (TextLabel).
  Engine::Ref<Engine::Component> m_TxtValue;
  // The value shown, on its way to the health.
  float m_CurrentValue = 0.0f;
  Engine::Ref<RunnerGenerator::Interactable> interactable;

  void OnEnable() override;
  void OnFrame() override;
  // m_TxtValue must show text.
  void OnValidate(Engine::LoadIssues& issues) override;

  static void Describe(Engine::Schema<InteractableHealthIndicator>& s);

 private:
  // The whole number on the label now; the text is rewritten only when it changes, so a steady
  // number costs nothing.
  int64_t m_Shown = 0;
  bool m_HasShown = false;
  std::string m_Text;
};

}  // namespace Orvane::UI
