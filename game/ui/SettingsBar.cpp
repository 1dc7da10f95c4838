/*
 * Turns button taps into changes of the player's settings and mirrors those settings back onto the
 * bar. The haptic and sound handlers only flip a value in PlayerData; OnFixedStep() later reads it
 * and updates the icons. The quality handler also applies and saves its value, then refreshes the
 * bar itself. Shown belongs to the bar alone and decides which way the next tap moves it.
 */
#include "game/ui/SettingsBar.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiText.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/PerformanceManager.h"

namespace Orvane::UI {

using Data::Local::PlayerData;

namespace {
int LevelNumber() { return Managers::GameManager::CurrentLevelIndex() + 1; }
// Does nothing for an empty reference or an object already in the wanted state, which matters
// because OnFixedStep() calls it on each physics step.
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
  s.Field("m_QualityText", &SettingsBar::m_QualityText);
  s.Method("OnClickBtn", &SettingsBar::OnClickBtn);
  s.Method("OnClickBtnHaptic", &SettingsBar::OnClickBtnHaptic);
  s.Method("OnClickBtnSound", &SettingsBar::OnClickBtnSound);
  s.Method("OnClickBtnQuality", &SettingsBar::OnClickBtnQuality);
}

void SettingsBar::OnStart() {
  // Closed at start; authored open, so its toggles take their places on the update lists while
  // the scene loads.
  SetActive(m_Panel, Shown);
  // Sets the marks and the quality label from the stored settings before the first physics step.
  OnFixedStep();
}

void SettingsBar::OnFixedStep() {
  const PlayerData* player = PlayerData::Instance();
  if (!player) return;
  SetActive(m_HapticDisableIcon, !player->m_Data.m_Settings.m_IsHapticOn);
  SetActive(m_SoundDisableIcon, !player->m_Data.m_Settings.m_IsSoundOn);
  if (Engine::UiText* text = m_QualityText.Get()) {
    const char* label = QualityLabel(player->m_Data.m_Settings.m_Quality);
    if (text->m_Text != label) text->AssignText(label);
  }
}

// Shares its fallback with OnClickBtnQuality(): -1 and values outside 0 to 2 read as AUTO.
const char* SettingsBar::QualityLabel(int32_t quality) {
  switch (quality) {
    case 0:
      return "LOW";
    case 1:
      return "MEDIUM";
    case 2:
      return "HIGH";
    default:
      return "AUTO";
  }
}

void SettingsBar::OnClickBtn() {
  // Shown still holds the state before the tap here, so closing an open bar reports "off" and
  // picks m_HideFeedback. The flip has to come last.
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
  // Read after the flip, unlike in OnClickBtn(), so the event names the setting the player ends up
  // with.
  Engine::Analytics::Event(on ? "btn_hapticon_tapped" : "btn_hapticoff_tapped", LevelNumber());
}

void SettingsBar::OnClickBtnSound() {
  PlayerData* player = PlayerData::Instance();
  if (!player) return;
  bool& on = player->m_Data.m_Settings.m_IsSoundOn;
  on = !on;
  Engine::Analytics::Event(on ? "btn_soundon_tapped" : "btn_soundoff_tapped", LevelNumber());
}

void SettingsBar::OnClickBtnQuality() {
  PlayerData* player = PlayerData::Instance();
  if (!player) return;
  // AUTO, LOW, MEDIUM, HIGH and round again; a value out of the steps starts them over.
  int32_t& quality = player->m_Data.m_Settings.m_Quality;
  // From -1 the value goes to 0, from 1 to 2, and from 2 back to -1; a stray 7 also gives -1. The
  // result stays within -1 to 2, which the EVENTS lookup below relies on: AUTO at -1 takes entry
  // 0, HIGH at 2 takes entry 3.
  quality = quality >= -1 && quality < 2 ? quality + 1 : -1;
  Managers::PerformanceManager::ApplyQuality();
  player->SaveData();
  static constexpr const char* EVENTS[] = {"btn_qualityauto_tapped", "btn_qualitylow_tapped",
                                           "btn_qualitymedium_tapped", "btn_qualityhigh_tapped"};
  Engine::Analytics::Event(EVENTS[quality + 1], LevelNumber());
  // Changes the label with the tap instead of at the next physics step.
  OnFixedStep();
}

}  // namespace Orvane::UI
