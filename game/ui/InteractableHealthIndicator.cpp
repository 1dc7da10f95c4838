/*
 * Shows the health of the interactable it sits under as a number that glides to the real value.
 * OnEnable finds the interactable, and OnFrame eases m_CurrentValue and rewrites the text only
 * when the rounded number changes.
 */
#include "game/ui/InteractableHealthIndicator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "game/track/Interactable.h"
#include "game/track/ModuleDamageable.h"

namespace Orvane::UI {

void InteractableHealthIndicator::Describe(Engine::Schema<InteractableHealthIndicator>& s) {
  s.Field("m_LerpSpeed", &InteractableHealthIndicator::m_LerpSpeed).Min(0);
  s.Field("m_PretFix", &InteractableHealthIndicator::m_PretFix);
  s.Field("m_PostFix", &InteractableHealthIndicator::m_PostFix);
  s.Field("m_TxtValue", &InteractableHealthIndicator::m_TxtValue);
  s.Field("m_CurrentValue", &InteractableHealthIndicator::m_CurrentValue);
}

void InteractableHealthIndicator::OnValidate(Engine::LoadIssues& issues) {
  if (m_TxtValue && !dynamic_cast<Engine::TextTarget*>(m_TxtValue.Get()))
    issues.Error("m_TxtValue", "expected a component that shows text (a TextLabel)");
}

void InteractableHealthIndicator::OnEnable() {
  interactable = FindInParents<RunnerGenerator::Interactable>();
  // Forces a rewrite on the first frame after enabling, even if the number is the same.
  m_HasShown = false;
}

void InteractableHealthIndicator::OnFrame() {
  const RunnerGenerator::Interactable* target = interactable.Get();
  const Game::ModuleDamageable* module = target ? target->m_ModuleDamageable.Get() : nullptr;
  if (!module) return;
  // At 0.02 s and speed 5 a frame closes a tenth of the gap: 100 towards 50 gives 95. The clamp
  // keeps a long frame from overshooting.
  const float step = std::clamp(Engine::Time::DeltaTime() * m_LerpSpeed, 0.0f, 1.0f);
  m_CurrentValue += (module->m_Health - m_CurrentValue) * step;
  // Easing only creeps up on the target; rounding lets 50.4 already read 50.
  const int64_t shown = std::llround(m_CurrentValue);
  if (m_HasShown && shown == m_Shown) return;
  auto* text = dynamic_cast<Engine::TextTarget*>(m_TxtValue.Get());
  if (!text) return;
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), shown).ptr;
  m_Text.assign(m_PretFix);
  m_Text.append(digits, end);
  m_Text.append(m_PostFix);
  text->SetText(m_Text);
  // Recorded only after the write, so a missing text component is tried again next frame.
  m_Shown = shown;
  m_HasShown = true;
}

}  // namespace Orvane::UI
