/*
 * Initializes the feedback player once at creation, rewrites the level text on each enable and
 * resets the feedback on disable.
 */
#include "game/ui/LevelBar.h"

#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/UiText.h"
#include "game/flow/GameManager.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

void LevelBar::Describe(Engine::Schema<LevelBar>& s) {
  s.Field("m_LevelText", &LevelBar::m_LevelText);
  s.Field("m_ShowFeedback", &LevelBar::m_ShowFeedback);
  s.Field("m_Prefix", &LevelBar::m_Prefix);
}

void LevelBar::OnCreate() {
  if (Engine::FeedbackPlayer* feedback = m_ShowFeedback.Get()) feedback->Initialization();
}

void LevelBar::OnEnable() {
  // A saved index of 0 reads "Level 1" with the default prefix; `false` asks for plain digits.
  NumberText::Write(m_LevelText.Get(), Managers::GameManager::CurrentLevelIndex() + 1, false, m_Prefix);
}

void LevelBar::OnDisable() {
  if (Engine::FeedbackPlayer* feedback = m_ShowFeedback.Get()) feedback->ResetFeedbacks();
}

}  // namespace Orvane::UI
