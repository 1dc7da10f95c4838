/*
 * Shows the reward at the end of the ending run and brings the level to its close. OnStart works
 * out the value, text and colour from the saved arrivals and gives the camera the squad to frame.
 * After that the object waits for two events: a finish platform event marked as last makes it
 * arrive and schedules the completion, and the level-complete event selects its camera even when
 * the squad never got there.
 */
#include "game/ending/EndingObject.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Utilities.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/BaseMovementSystem.h"
#include "game/runner/Runner.h"

namespace Orvane::Game {

using Managers::EventListener;
using Managers::EventManager;

void EndingObject::Describe(Engine::Schema<EndingObject>& s) {
  s.Field("m_Value", &EndingObject::m_Value);
  s.Field("m_Colors", &EndingObject::m_Colors);
  s.Field("m_Vcam", &EndingObject::m_Vcam);
  s.Field("m_Text", &EndingObject::m_Text);
  s.Field("m_Renderer", &EndingObject::m_Renderer);
  s.Field("m_ShowFeedbacks", &EndingObject::m_ShowFeedbacks);
}

void EndingObject::OnValidate(Engine::LoadIssues& issues) {
  if (m_Colors.empty()) issues.Warning("m_Colors", "no colours: the ending object keeps its renderer's own colour");
  if (m_Text && !dynamic_cast<Engine::TextTarget*>(m_Text.Get()))
    issues.Error("m_Text", "expected a component that shows text (a TextLabel)");
}

void EndingObject::OnStart() {
  const auto* player = Data::Local::PlayerData::Instance();
  // A missing player or a negative count is taken as 0, which also keeps the colour index below
  // valid. With m_Value at 100 and five colours, 3 arrivals give 100 x 8 = 800 and colour 3, while
  // 7 arrivals give 12800 and colour 7 % 5 = 2. m_Value is multiplied in place, so running this
  // twice would scale it twice.
  const int32_t arrivals = player ? std::max(player->m_Data.m_EndingArriveCount, 0) : 0;
  // Past 2^127 a float is infinite: the count is capped well before (a save holds any count).
  m_Value *= std::ldexp(1.0f, std::min(arrivals, 100));
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_Text.Get()))
    text->SetText((m_Value > 0.0f ? "+" : "") + Engine::NumberFormat::Format(m_Value, "{0}") + " PUSH");
  // The test for an empty list also keeps the modulo from dividing by zero.
  if (Engine::MeshRenderer* renderer = m_Renderer.Get(); renderer && !m_Colors.empty())
    renderer->SetColor("_BaseColor", m_Colors[static_cast<size_t>(arrivals) % m_Colors.size()]);
  // The squad is the level's, which the template cannot name.
  Engine::VirtualCamera* camera = m_Vcam.Get();
  Engine::FrameTargets* framing = camera ? camera->GetSceneObject().Get<Engine::FrameTargets>() : nullptr;
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  // The squad is added only here: if the level has no runner when the object starts, the framing
  // does not get it later.
  if (framing && runner) {
    framing->m_Targets.push_back(runner->m_MovementContainer.Get());
    framing->m_Heading = &runner->GetSceneObject();
  }
}

void EndingObject::OnEnable() {
  EventManager::StartListening(Managers::Events::TriggerFinishPlatform,
                               EventListener::Bind(this, &EndingObject::OnTriggerFinishPlatform));
  EventManager::StartListening(Managers::Events::LevelComplete.m_Start,
                               EventListener::Bind(this, &EndingObject::OnLevelComplete));
}

void EndingObject::OnDisable() {
  // The event manager may already be gone when this runs, and then there is nothing to unsubscribe
  // from.
  if (!EventManager::Instance()) return;
  EventManager::StopListening(Managers::Events::TriggerFinishPlatform,
                              EventListener::Bind(this, &EndingObject::OnTriggerFinishPlatform));
  EventManager::StopListening(Managers::Events::LevelComplete.m_Start,
                              EventListener::Bind(this, &EndingObject::OnLevelComplete));
}

void EndingObject::OnLevelComplete(const Managers::EventParams*) {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  if (!level) return;
  level->SelectCamera(m_Vcam.Get(), 0.0f);
  const RunnerGenerator::Runner* runner = level->GetRunner();
  Engine::VirtualCamera* camera = m_Vcam.Get();
  auto* framing = camera ? camera->GetSceneObject().Get<Engine::FrameTargets>() : nullptr;
  // After an arrival the pitch stays as it is. Otherwise the distance decides: a squad stopped 35
  // units away gets LOW_PITCH, one 12 units away keeps the framing's own pitch.
  if (!runner || !framing || m_Arrived) return;
  const float away = glm::length(runner->GetTransform().Position() - GetTransform().Position());
  if (away > FAR_FROM_SQUAD) framing->m_Pitch = LOW_PITCH;
}

void EndingObject::OnTriggerFinishPlatform(const Managers::EventParams* params) {
  bool isLast = false;
  // An event without the parameter is dropped just like one from a ground before the last.
  if (!Managers::TryGetParam(params, Managers::EventKeys::IsLast, isLast) || !isLast || m_Arrived) return;
  m_Arrived = true;
  // Show comes before the save because it clears the best distance: the one SaveData call then
  // finds both that and the new count in the data. The raised count does not change the value
  // shown now, which was fixed in OnStart.
  Show();
  if (auto* player = Data::Local::PlayerData::Instance()) {
    player->m_Data.m_EndingArriveCount += 1;
    player->SaveData();
  }
}

void EndingObject::Show() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  if (level) level->SelectCamera(m_Vcam.Get(), 0.0f);
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  if (RunnerGenerator::BaseMovementSystem* movement = runner ? runner->m_MovementSystem.Get() : nullptr)
    movement->StopMove();
  // -1 means no best distance: HighScoreController switches its container off at this value, and
  // the first ground of the next run, index 0, already beats it.
  if (auto* player = Data::Local::PlayerData::Instance()) player->m_Data.m_FinishHighScore = -1;
  // Only a level still in play completes: one that failed or was left meanwhile stays as it is.
  Core::Utilities::Utilities::DelayedCall(COMPLETE_DELAY, [] {
    // The callback captures nothing and looks up the game manager when it fires, so it does not
    // need this object to outlive the delay.
    Managers::GameManager* gm = Managers::GameManager::Instance();
    if (gm && gm->m_State == Managers::GameManager::State::Playing) gm->CompleteLevel();
  });
  if (Engine::FeedbackPlayer* feedbacks = m_ShowFeedbacks.Get()) feedbacks->PlayFeedbacks();
}

}  // namespace Orvane::Game
