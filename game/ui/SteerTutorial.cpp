/*
 * Shows the steering hints until the player has dragged far enough sideways, then records the
 * lesson as done. The start events of WaitPlayerAct and Play call Begin, and the end of Play calls
 * End. While m_Showing is set, OnGesture adds up the drag and calls Complete at the threshold.
 * Complete hides the hints through End and saves the lesson, after which IsDone makes Begin return
 * at once.
 */
#include "game/ui/SteerTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/PlayerData.h"
#include "game/flow/TutorialManager.h"

namespace Orvane::UI {

using Managers::EventManager;

void SteerTutorial::Describe(Engine::Schema<SteerTutorial>& s) {
  s.Field("m_Id", &SteerTutorial::m_Id);
  s.Field("m_DragShare", &SteerTutorial::m_DragShare).Range(0.0, 1.0, 0.01);
}

void SteerTutorial::OnEnable() {
  for (const std::string_view event : {Managers::Events::WaitPlayerAct.m_Start, Managers::Events::Play.m_Start})
    EventManager::StartListening(event, EventManager::Listener(this, &SteerTutorial::Begin));
  EventManager::StartListening(Managers::Events::Play.m_End, EventManager::Listener(this, &SteerTutorial::End));
  m_GestureListener =
      Engine::Touch::OnGesture().Add([this](const std::vector<Engine::Finger*>& fingers) { OnGesture(fingers); });
}

void SteerTutorial::OnDisable() {
  for (const std::string_view event : {Managers::Events::WaitPlayerAct.m_Start, Managers::Events::Play.m_Start})
    EventManager::StopListening(event, EventManager::Listener(this, &SteerTutorial::Begin));
  EventManager::StopListening(Managers::Events::Play.m_End, EventManager::Listener(this, &SteerTutorial::End));
  // A lambda cannot be named again for removal, so the handle kept from Add is used.
  Engine::Touch::OnGesture().Remove(m_GestureListener);
}

bool SteerTutorial::IsDone() const {
  const auto* player = Data::Local::PlayerData::Instance();
  // A player past the first level has steered through one (a save from before the lessons
  // were kept says nothing else).
  return player && (player->m_Data.IsTutorialDone(m_Id) || player->m_Data.m_CurrentLevelIndex > 0);
}

void SteerTutorial::Begin(const Managers::EventParams*) {
  if (IsDone()) return;
  // A drag that began before the hints came up (the one that starts the run) counts on.
  if (!m_Showing) m_Dragged = 0.0f;
  m_Showing = true;
  if (auto* tutorials = Managers::TutorialManager::Instance()) tutorials->ShowTutorial(m_Id);
}

void SteerTutorial::End(const Managers::EventParams*) {
  if (!m_Showing) return;
  m_Showing = false;
  if (auto* tutorials = Managers::TutorialManager::Instance()) tutorials->HideTutorial(m_Id);
}

void SteerTutorial::OnGesture(const std::vector<Engine::Finger*>& fingers) {
  if (!m_Showing) return;
  // Fingers that went down on the interface are skipped, so pressing a button does not count as
  // steering. Of the rest, only the first is measured.
  const auto steering =
      std::find_if(fingers.begin(), fingers.end(), [](const Engine::Finger* f) { return !f->m_StartedOverUi; });
  if (steering == fingers.end()) return;
  // The absolute value lets both directions add up: 30 right and then 20 left make 50.
  m_Dragged += std::fabs((*steering)->ScreenDelta().x);
  // A share of 0.25 on a screen 1080 wide asks for 270 in total, in one drag or several.
  if (m_Dragged >= m_DragShare * static_cast<float>(Engine::Screen::Width())) Complete();
}

void SteerTutorial::Complete() {
  // Comes first, so the hints go away even when there is no player data to record the lesson in.
  End(nullptr);
  auto* player = Data::Local::PlayerData::Instance();
  if (!player || player->m_Data.IsTutorialDone(m_Id)) return;
  player->m_Data.m_TutorialsDone.push_back(m_Id);
  // Written at once: a lesson learnt is not taught again after a crash.
  player->SaveData();
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug)) Engine::Log::Debug("tutorial " + m_Id + " done");
}

}  // namespace Orvane::UI
