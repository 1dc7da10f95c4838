/*
 * Detects the squad crossing the finish line and completes the level if the finishing run comes to
 * rest at the track's end. A collider touch and the distance sweep in OnAfterFrame both lead to
 * Cross, which acts only while the state is None, so whichever comes second does nothing.
 */
#include "game/ending/FinishController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Logger.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/runner/TrackPlacement.h"

using Orvane::Managers::GameManager;

std::vector<FinishController*> FinishController::s_Created;

void FinishController::OnCreate() {
  Interactable::OnCreate();
  s_Created.push_back(this);
}

void FinishController::OnDestroy() {
  s_Created.erase(std::remove(s_Created.begin(), s_Created.end(), this), s_Created.end());
  Interactable::OnDestroy();
}

FinishController* FinishController::OnlyIn(const Orvane::Engine::Scene& scene) {
  FinishController* found = nullptr;
  for (FinishController* finish : s_Created) {
    if (&finish->GetSceneObject().GetScene() != &scene) continue;
    if (found) return nullptr;
    found = finish;
  }
  return found;
}

void FinishController::OnInteraction(Orvane::Engine::Collider&) { Cross(); }

void FinishController::Cross() {
  if (m_State != State::None) return;
  // The state changes before the action and the event go out, so a handler that leads back here
  // stops at the test above.
  m_State = State::Interacted;
  if (m_SingleInteraction) ToggleColliders(false);
  OnInteractionAction.Invoke();
  Orvane::Managers::EventManager::TriggerEvent(Orvane::Managers::Events::OnFinish, nullptr);
}

float FinishController::DistanceOn(const Orvane::Engine::Spline& track) const {
  const auto* placement = Get<Orvane::RunnerGenerator::TrackPlacement>();
  // The placement's distance counts only on the track it was placed on. On another track the
  // line's position is projected instead.
  if (placement && placement->Track() == &track) return placement->DistanceAlong(track);
  return static_cast<float>(track.Project(GetTransform().Position()));
}

void FinishController::OnAfterFrame() {
  const Orvane::Managers::LevelManager* level = Orvane::Managers::LevelManager::Instance();
  Orvane::RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  const Orvane::Engine::SplineFollower* follower = runner ? runner->m_SplineController.Get() : nullptr;
  Orvane::Engine::Spline* track = follower ? follower->GetSpline() : nullptr;
  if (!track) return;
  const float distance = follower->Distance();
  if (track != m_Track.Get()) {
    // A new track (the first frame, a junction): the sweep starts where the squad stands.
    m_Track = track;
    m_LineDistance = DistanceOn(*track);
    // With the line at 80, a change of track that puts the squad at 90 is no crossing, since the
    // last distance is then 90 too.
    m_LastDistance = distance;
    return;
  }
  // With the line at 100, a frame that goes from 97 to 104 crosses it, and so does one that stops
  // at exactly 100.
  if (m_State == State::None && m_LastDistance < m_LineDistance && distance >= m_LineDistance) Cross();
  m_LastDistance = distance;

  GameManager* gm = GameManager::Instance();
  if (m_State != State::None && gm && gm->m_State == GameManager::State::Playing &&
      runner->m_State == Orvane::RunnerGenerator::Runner::State::Finish && follower->IsAtEnd() &&
      follower->Direction() == Orvane::Engine::Spline::Direction::Forward) {
    Orvane::Core::Logger::Log(GetSceneObject().Name(), "The finishing run reached the end of the track");
    gm->CompleteLevel();
  }
}
