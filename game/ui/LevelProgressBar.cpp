/*
 * Turns the follower's distance along the spline into a fraction of the way to the finish, and
 * feeds it to a slider. Enabling sets the slider straight to that fraction; each frame after that
 * only eases toward it.
 */
#include "game/ui/LevelProgressBar.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/CoreSlider.h"
#include "game/ending/FinishController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/runner/TrackPlacement.h"

namespace Orvane::UI {

void LevelProgressBar::Describe(Engine::Schema<LevelProgressBar>& s) {
  s.Field("m_Slider", &LevelProgressBar::m_Slider);
}

float LevelProgressBar::LevelProgress() {
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  const Engine::SplineFollower* follower = runner ? runner->m_SplineController.Get() : nullptr;
  if (!follower) return 0.0f;
  // The finish line is looked for once per level (its reference empties with the level): the
  // one the level made when it loaded, else the first in the level's tree.
  if (!m_Finish) {
    const Engine::Scene& scene = level->GetSceneObject().GetScene();
    const FinishController* finish = FinishController::OnlyIn(scene);
    if (!finish) finish = scene.FindFirst<FinishController>(true);
    const auto* placement = finish ? finish->GetSceneObject().Get<RunnerGenerator::TrackPlacement>() : nullptr;
    const Engine::Spline* track = placement ? placement->Track() : nullptr;
    // Without a finish placed on a track, the follower's share of the spline stands in. Nothing is
    // cached here, so the next call looks again.
    if (!track) return static_cast<float>(std::clamp(follower->Percent(), 0.0, 1.0));
    // m_End belongs to this finish and is measured only when the reference is taken, so the two
    // must be set together.
    m_Finish = Engine::Ref<FinishController>(const_cast<FinishController*>(finish));
    m_End = placement->DistanceAlong(*track);
  }
  return m_End > 0.0f ? std::clamp(follower->Distance() / m_End, 0.0f, 1.0f) : 0.0f;
}

void LevelProgressBar::OnEnable() {
  if (CoreSlider* slider = m_Slider.Get()) slider->SetValue(LevelProgress());
}

void LevelProgressBar::OnFrame() {
  CoreSlider* slider = m_Slider.Get();
  if (!slider) return;
  const float now = slider->Value();
  // Closes a fifth of the gap per frame: from 0 toward 0.5 the bar shows 0.1, then 0.18.
  slider->SetValue(now + (LevelProgress() - now) * 0.2f);
}

}  // namespace Orvane::UI
