#include "game/ui/SettingsBar.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/services/Analytics.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

using Data::Local::PlayerData;

namespace {
int LevelNumber() { return Managers::GameManager::CurrentLevelIndex() + 1; }
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
  if (Engine::SceneObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}
}  // namespace

void SettingsBar::Describe(Engine::Schema<SettingsBar>& s) {
  s.Field("m_ShowFeedback", &SettingsBar::m_ShowFeedback);
  s.Field("m_HideFeedback", &SettingsBar::m_HideFeedback);
  s.Field("m_HapticDisableIcon", &SettingsBar::m_HapticDisableIcon);
  s.Field("m_SoundDisableIcon", &SettingsBar::m_SoundDisableIcon);
  s.Field("m_Panel", &SettingsBar::m_Panel);
  s.Method("OnClickBtn", &SettingsBar::OnClickBtn);
  s.Method("OnClickBtnHaptic", &SettingsBar::OnClickBtnHaptic);
  s.Method("OnClickBtnSound", &SettingsBar::OnClickBtnSound);
}

void SettingsBar::OnStart() {
  // Closed at start; authored open, so its toggles take their places on the update lists while
  // the scene loads.
  SetActive(m_Panel, Shown);
  OnFixedStep();
}

void SettingsBar::OnFixedStep() {
  const PlayerData* player = PlayerData::Instance();
  if (!player) return;
  SetActive(m_HapticDisableIcon, !player->m_Data.m_Settings.m_IsHapticOn);
  SetActive(m_SoundDisableIcon, !player->m_Data.m_Settings.m_IsSoundOn);
}

void SettingsBar::OnClickBtn() {
  Engine::Analytics::Event(Shown ? "btn_settingsoff_tapped" : "btn_settingson_tapped", LevelNumber());
  Engine::FeedbackPlayer* feedback = (Shown ? m_HideFeedback : m_ShowFeedback).Get();
  if (feedback)
    feedback->PlayFeedbacks();
  else
    SetActive(m_Panel, !Shown);
  Shown = !Shown;
}

void SettingsBar::OnClickBtnHaptic() {
  PlayerData* player = PlayerData::Instance();
  if (!player) return;
  bool& on = player->m_Data.m_Settings.m_IsHapticOn;
  on = !on;
  Engine::Analytics::Event(on ? "btn_hapticon_tapped" : "btn_hapticoff_tapped", LevelNumber());
}

void SettingsBar::OnClickBtnSound() {
  PlayerData* player = PlayerData::Instance();
  if (!player) return;
  bool& on = player->m_Data.m_Settings.m_IsSoundOn;
  on = !on;
  Engine::Analytics::Event(on ? "btn_soundon_tapped" : "btn_soundoff_tapped", LevelNumber());
}

}  // namespace Orvane::UI
