/*
 * Watches how far the level's runner has come along its spline and fails the level when that stops
 * growing. OnFrame keeps a mark, the furthest distance and the game time it was reached; enough
 * gain moves the mark, and a mark older than m_StallSeconds ends the level.
 */
#include "game/ending/ProgressWatch.h"

#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/Logger.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"

namespace Orvane::Ending {

using Managers::GameManager;

void ProgressWatch::Describe(Engine::Schema<ProgressWatch>& s) {
  s.Field("m_StallSeconds", &ProgressWatch::m_StallSeconds).Min(1.0);
  s.Field("m_MinProgress", &ProgressWatch::m_MinProgress).Min(0.0);
}

void ProgressWatch::OnFrame() {
  GameManager* gm = GameManager::Instance();
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  const Engine::SplineFollower* follower = runner ? runner->m_SplineController.Get() : nullptr;
  if (!gm || !follower || gm->m_State != GameManager::State::Playing) {
    m_Watching = false;
    return;
  }
  const double now = Engine::Time::GameTimeD();
  const float distance = follower->Distance();
  // The first frame of a watch only sets the mark, so time spent outside play is not counted.
  // Smaller gains leave the mark alone and add up: with m_MinProgress 1 and a mark at 40, 40.6
  // keeps the old time and 41 renews it.
  if (!m_Watching || distance >= m_Furthest + m_MinProgress) {
    m_Watching = true;
    m_Furthest = distance;
    m_Since = now;
    return;
  }
  if (now - m_Since < m_StallSeconds) return;
  char line[160];
  std::snprintf(line, sizeof line, "The squad has not moved on from %.1f along the track in %.0f s: the level fails",
                m_Furthest, m_StallSeconds);
  Core::Logger::LogWarning(GetSceneObject().Name(), line);
  // Dropped before FailLevel, so if the state is still Playing next frame a full new wait begins
  // instead of a second failure at once.
  m_Watching = false;
  gm->FailLevel();
}

}  // namespace Orvane::Ending
