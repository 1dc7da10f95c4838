#include "game/ui/PropertyBtn.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/CoreSlider.h"
#include "game/core/Logger.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using IncrementalIdle::IncrementalManager;
using IncrementalIdle::IncrementalProperty;
using IncrementalIdle::IncrementalValue;

namespace {

constexpr std::string_view LEVEL_PREFIX = "LVL ";

void WriteAll(const std::vector<Engine::Ref<Engine::UiText>>& texts, std::string_view text) {
  for (const auto& ref : texts)
    if (Engine::UiText* label = ref.Get()) label->AssignText(text);
}

// `prefix` followed by the number in its shortest decimal form (1.5, 2, 1.15), into `out`.
std::string_view Signed(std::string_view prefix, float value, char (&out)[NumberText::BUFFER]) {
  std::memcpy(out, prefix.data(), prefix.size());
  char* end = std::to_chars(out + prefix.size(), out + sizeof(out), value).ptr;
  return {out, static_cast<size_t>(end - out)};
}

std::string_view Counted(std::string_view prefix, int64_t value, char (&out)[NumberText::BUFFER]) {
  std::memcpy(out, prefix.data(), prefix.size());
  const size_t n = NumberText::Plain(value, out + prefix.size());
  return {out, prefix.size() + n};
}

IncrementalProperty* FindProperty(const std::string& id) {
  for (IncrementalProperty& property : IncrementalManager::IncrementalProperties())
    if (property.m_Id == id) return &property;
  return nullptr;
}

}  // namespace

void PropertyBtn::Describe(Engine::Schema<PropertyBtn>& s) {
  s.Field("m_Btn", &PropertyBtn::m_Btn);
  s.Field("m_Icons", &PropertyBtn::m_Icons);
  s.Field("m_ValidState", &PropertyBtn::m_ValidState);
  s.Field("m_InValidState", &PropertyBtn::m_InValidState);
  s.Field("m_FreeState", &PropertyBtn::m_FreeState);
  s.Field("m_MaxState", &PropertyBtn::m_MaxState);
  s.Field("m_CostTexts", &PropertyBtn::m_CostTexts);
  s.Field("m_PropertyNameTexts", &PropertyBtn::m_PropertyNameTexts);
  s.Field("m_ValueTexts", &PropertyBtn::m_ValueTexts);
  s.Field("m_LevelTexts", &PropertyBtn::m_LevelTexts);
  s.Field("m_PropertyId", &PropertyBtn::m_PropertyId);
  s.Field("m_AutoUpdate", &PropertyBtn::m_AutoUpdate);
  s.Field("m_PrettyValue", &PropertyBtn::m_PrettyValue);
  s.Field("m_ProgressingBar", &PropertyBtn::m_ProgressingBar);
  s.Field("m_ProgressingBarNextLevel", &PropertyBtn::m_ProgressingBarNextLevel);
  s.Field("m_ProgressingBarCurrentLevel", &PropertyBtn::m_ProgressingBarCurrentLevel);
  s.Method("OnClick", &PropertyBtn::OnClick);
  s.Method("IncrementValueRewarded", &PropertyBtn::IncrementValueRewarded);
  s.Method("UpdateState", &PropertyBtn::UpdateState);
}

void PropertyBtn::OnStart() {
  CheckScene();
  // The clone count's bar belongs to that upgrade alone.
  if (CoreSlider* bar = m_ProgressingBar.Get()) bar->GetSceneObject().SetActive(m_PropertyId == CLONE_ID);
  if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::OnFrame() {
  if (m_AutoUpdate) UpdateState();
}

void PropertyBtn::CheckScene() {
  std::string missing;
  auto need = [&missing](bool present, const char* field) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += field;
  };
  need(static_cast<bool>(m_Btn), "m_Btn");
  need(static_cast<bool>(m_ValidState), "m_ValidState");
  need(static_cast<bool>(m_InValidState), "m_InValidState");
  need(static_cast<bool>(m_FreeState), "m_FreeState");
  need(static_cast<bool>(m_MaxState), "m_MaxState");
  if (!missing.empty())
    Core::Logger::LogError(GetSceneObject().Path(),
                           "Upgrade button \"" + m_PropertyId + "\" lacks " + missing + "; those parts show nothing");
}

void PropertyBtn::OnClick() {
  const Engine::SceneObject* free = m_FreeState.Get();
  if (free && free->ActiveSelf()) return;
  IncrementValue(false);
}

void PropertyBtn::IncrementValue(bool _isRewarded) {
  if (IncrementalManager* manager = IncrementalManager::Instance()) manager->IncrementValue(m_PropertyId);
  const int level = Managers::GameManager::CurrentLevelIndex() + 1;
  Engine::Analytics::Event((_isRewarded ? "rw_upgrade_" : "upgrade_") + m_PropertyId, level);
  if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::UpdateState() {
  IncrementalProperty* property = FindProperty(m_PropertyId);
  if (!property) {
    // Said once per id: with m_AutoUpdate this runs every frame.
    if (m_ReportedId != m_PropertyId || m_ReportedId.empty()) {
      m_ReportedId = m_PropertyId;
      Core::Logger::LogError(GetSceneObject().Path(), "Property Not Found (" + m_PropertyId + ")");
    }
    return;
  }
  const IncrementalValue* current = property->GetCurrentValue();
  const IncrementalValue* next = property->GetNextValue();
  const bool clones = m_PropertyId == CLONE_ID;
  const float whole = current ? std::floor(current->m_Value) : 0.0f;
  if (clones && current)
    if (CoreSlider* bar = m_ProgressingBar.Get()) bar->SetValue(current->m_Value - whole);

  Core::UI::CoreButton* button = m_Btn.Get();
  // The panels change before the button's interactability, so that the tint of a change of
  // state reaches the panel that has just come on.
  char buffer[NumberText::BUFFER];
  if (!next) {
    SetStates(m_MaxState.Get());
    if (button) button->SetInteractable(false);
    // The step reached still reads right; there is no next value to show.
    UpdateLevelTexts(Counted(LEVEL_PREFIX, property->m_CurrentValueIndex + 1, buffer));
    UpdateValueTexts({});
    return;
  }
  const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  const int64_t coins = player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
  if (next->m_Cost == 0 && m_FreeState) {
    SetStates(m_FreeState.Get());
    if (button) button->SetInteractable(true);
  } else if (coins < next->m_Cost) {
    SetStates(m_InValidState.Get());
    if (button) button->SetInteractable(false);
  } else {
    SetStates(m_ValidState.Get());
    if (button) button->SetInteractable(true);
  }

  const size_t n = m_PrettyValue ? NumberText::Pretty(next->m_Cost, buffer) : NumberText::Plain(next->m_Cost, buffer);
  UpdateCostTexts({buffer, n});
  UpdateValueTexts(Signed("+", next->m_Value, buffer));
  UpdateLevelTexts(Counted(LEVEL_PREFIX, property->m_CurrentValueIndex + 1, buffer));
  if (clones) {
    const auto f = static_cast<int64_t>(whole);
    if (Engine::UiText* label = m_ProgressingBarCurrentLevel.Get()) label->AssignText(Counted("+", f, buffer));
    if (Engine::UiText* label = m_ProgressingBarNextLevel.Get()) label->AssignText(Counted("+", f + 1, buffer));
  }
}

void PropertyBtn::SetStates(Engine::SceneObject* _stateObj) {
  for (const Engine::Ref<Engine::SceneObject>* state : {&m_ValidState, &m_InValidState, &m_FreeState, &m_MaxState})
    if (Engine::SceneObject* object = state->Get(); object && object->ActiveSelf() != (object == _stateObj))
      object->SetActive(object == _stateObj);
}

Engine::SceneObject* PropertyBtn::ShownState() const {
  for (const Engine::Ref<Engine::SceneObject>* state : {&m_ValidState, &m_InValidState, &m_FreeState, &m_MaxState})
    if (Engine::SceneObject* object = state->Get(); object && object->ActiveSelf()) return object;
  return nullptr;
}

void PropertyBtn::UpdateCostTexts(std::string_view _text) { WriteAll(m_CostTexts, _text); }
void PropertyBtn::UpdatePropertyNameTexts(std::string_view _text) { WriteAll(m_PropertyNameTexts, _text); }
void PropertyBtn::UpdateValueTexts(std::string_view _text) { WriteAll(m_ValueTexts, _text); }
void PropertyBtn::UpdateLevelTexts(std::string_view _text) { WriteAll(m_LevelTexts, _text); }

}  // namespace Orvane::UI
