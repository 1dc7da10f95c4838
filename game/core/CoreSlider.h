#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A progress bar: the fill amount of m_Fill (a world-space bar drawn with the Fill shader, a
// filled interface image, any other fill target) is the bar's value, from 0 to 1.
class CoreSlider : public Orvane::Engine::Component {
 public:
  // A component that shows a fill amount (a MeshRenderer of a Fill material).
  Orvane::Engine::Ref<Orvane::Engine::Component> m_Fill;

  // The fill at once.
  void SetValue(float _amount);
  // Eases the fill towards `_amount` over `_duration` seconds, each frame closing the share
  // elapsed ÷ duration of the gap that is left; a second call restarts from the current fill.
  void SetValueLerp(float _amount, float _duration);
  // The fill shown now (0 without a fill target).
  float Value() const;
  // An eased fill is under way.
  bool IsLerping() const { return m_FillRoutine.IsRunning(); }

  // m_Fill must show a fill amount.
  void OnValidate(Orvane::Engine::LoadIssues& issues) override;
  static void Describe(Orvane::Engine::Schema<CoreSlider>& s);

 private:
  Orvane::Engine::Routine DOFill(float target, float duration);
  Orvane::Engine::RoutineHandle m_FillRoutine;
};
