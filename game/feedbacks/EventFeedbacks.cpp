/*
 * Links a named bus event to a feedback player. OnEnable subscribes OnEvent and saves the name in
 * m_Listening; OnDisable unsubscribes under that saved name and clears it.
 */
#include "game/feedbacks/EventFeedbacks.h"

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "game/core/EventManager.h"

namespace Orvane::Feedbacks {

void EventFeedbacks::Describe(Engine::Schema<EventFeedbacks>& s) {
  s.Field("m_EventName", &EventFeedbacks::m_EventName);
  s.Field("m_Feedbacks", &EventFeedbacks::m_Feedbacks);
}

void EventFeedbacks::OnEnable() {
  // An empty name subscribes to nothing and leaves m_Listening empty, which tells OnDisable that
  // there is nothing to undo.
  if (m_EventName.empty()) return;
  m_Listening = m_EventName;
  Managers::EventManager::StartListening(m_Listening, Managers::EventListener::Bind(this, &EventFeedbacks::OnEvent));
}

void EventFeedbacks::OnDisable() {
  if (m_Listening.empty()) return;
  Managers::EventManager::StopListening(m_Listening, Managers::EventListener::Bind(this, &EventFeedbacks::OnEvent));
  m_Listening.clear();
}

void EventFeedbacks::OnEvent(const Managers::EventParams*) {
  if (Engine::FeedbackPlayer* feedbacks = m_Feedbacks.Get()) feedbacks->PlayFeedbacks();
}

}  // namespace Orvane::Feedbacks
