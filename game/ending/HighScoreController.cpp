/*
 * Slides the best-distance marker along z to the ground of the saved best and labels it. OnFrame
 * reads the player data afresh each time, so a best that is raised or cleared during a run is
 * followed without any event.
 */
#include "game/ending/HighScoreController.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "game/data/PlayerData.h"
#include "game/ending/RunnerEndingGenerator.h"

void HighScoreController::Describe(Orvane::Engine::Schema<HighScoreController>& s) {
  s.Field("m_Container", &HighScoreController::m_Container);
  s.Field("HighScoreText", &HighScoreController::HighScoreText);
  s.Field("m_RunnerEndingGenerator", &HighScoreController::m_RunnerEndingGenerator);
}

void HighScoreController::OnValidate(Orvane::Engine::LoadIssues& issues) {
  if (HighScoreText && !dynamic_cast<Orvane::Engine::TextTarget*>(HighScoreText.Get()))
    issues.Error("HighScoreText", "expected a component that shows text (a TextLabel)");
}

void HighScoreController::OnFrame() {
  const auto* player = Orvane::Data::Local::PlayerData::Instance();
  const int best = player ? player->m_Data.m_FinishHighScore : -1;
  Orvane::Engine::SceneObject* container = m_Container.Get();
  // SetActive is called only when the container's state differs from the wanted one.
  if (container && container->ActiveSelf() != (best != -1)) container->SetActive(best != -1);
  if (best == -1 || (container && !container->ActiveInHierarchy())) return;

  const auto* generator = m_RunnerEndingGenerator.Get();
  const Orvane::Engine::SceneObject* holder = generator ? generator->PlatformHolder.Get() : nullptr;
  if (!holder || holder->Children().empty()) return;
  // A best distance left from a level with more grounds has no ground here: the marker waits.
  if (best < 0 || best >= static_cast<int>(holder->Children().size())) return;
  Orvane::Engine::Transform& transform = GetTransform();
  Orvane::Engine::Vector3 at = transform.Position();
  const float target = holder->Children()[static_cast<size_t>(best)]->GetTransform().Position().z;
  // Covers a share of the remaining way: at a share of 0.1 and a target of 60, z goes from 10 to
  // 15, then to 19.5. The limit of 1 keeps a long frame from overshooting.
  at.z += (target - at.z) * std::clamp(Orvane::Engine::Time::DeltaTime() * FOLLOW_RATE, 0.0f, 1.0f);
  transform.SetPosition(at);
  // The text is rebuilt only for a new best, while the move above goes on. The early returns leave
  // m_Shown alone, so it still matches the text when the marker comes back.
  if (best == m_Shown) return;
  m_Shown = best;
  if (auto* text = dynamic_cast<Orvane::Engine::TextTarget*>(HighScoreText.Get())) {
    char shown[24];
    std::snprintf(shown, sizeof shown, "%.1fM", static_cast<double>(best) * METRES_PER_GROUND);
    text->SetText(shown);
  }
}
