/*
 * Drives a bar through whatever component shows its fill, either at once or over several frames.
 * The fill target itself holds the value, so reads and eased steps start from what is shown.
 */
#include "game/core/CoreSlider.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/FillTarget.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

using namespace Orvane;

namespace {
Engine::FillTarget* FillOf(const Engine::Ref<Engine::Component>& fill) {
  return dynamic_cast<Engine::FillTarget*>(fill.Get());
}
}  // namespace

void CoreSlider::Describe(Engine::Schema<CoreSlider>& s) { s.Field("m_Fill", &CoreSlider::m_Fill); }

// Only a component of the wrong kind is an error; an empty reference passes.
void CoreSlider::OnValidate(Engine::LoadIssues& issues) {
  if (m_Fill && !dynamic_cast<Engine::FillTarget*>(m_Fill.Get()))
    issues.Error(
        "m_Fill",
        "expected a component that shows a fill amount (a MeshRenderer of a fill material, or a filled Image)");
}

float CoreSlider::Value() const {
  const Engine::FillTarget* fill = FillOf(m_Fill);
  return fill ? fill->FillAmount() : 0.0f;
}

void CoreSlider::SetValue(float _amount) {
  if (Engine::FillTarget* fill = FillOf(m_Fill)) fill->SetFillAmount(_amount);
}

void CoreSlider::SetValueLerp(float _amount, float _duration) {
  // Two routines running together would both write the fill, so the old one ends first.
  StopRoutine(m_FillRoutine);
  m_FillRoutine = StartRoutine(DOFill(_amount, _duration));
}

Engine::Routine CoreSlider::DOFill(float target, float duration) {
  for (float t = 0.0f; t < duration; t += Engine::Time::DeltaTime()) {
    if (Engine::FillTarget* fill = FillOf(m_Fill)) {
      const float now = fill->FillAmount();
      // For a fill from 0 to 1 in quarter steps of the duration, this shows 0, 0.25, 0.625 and
      // about 0.91.
      fill->SetFillAmount(now + (target - now) * std::clamp(t / duration, 0.0f, 1.0f));
    }
    co_await Engine::Wait::NextFrame();
  }
  // The loop ends short of a full share, so the exact target is set here; a duration of 0 comes
  // straight here.
  SetValue(target);
}
