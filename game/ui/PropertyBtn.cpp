/*
 * Keeps an upgrade card in step with its incremental property. UpdateState looks the property up
 * by id, compares the next step's cost with the saved coins, picks one panel and then fills the
 * texts. A purchase goes through IncrementValue, which hands the id to the manager, compares the
 * step index before and after to learn whether anything was bought, and refreshes the card. With
 * m_AutoUpdate the refresh is left to OnFrame instead.
 */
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
#include "game/ui/ValueChangePopup.h"

namespace Orvane::UI {

using IncrementalIdle::IncrementalManager;
using IncrementalIdle::IncrementalProperty;
using IncrementalIdle::IncrementalValue;

namespace {

constexpr std::string_view LEVEL_PREFIX = "Level ";

// The upgrades of the squad's shot statistics: their cards speak the read-out's unit, one
// decimal at least ("+0.5" damage, "+2.0" range); the others count whole things ("+1").
bool IsShotStatistic(std::string_view id) { return id == "Damage" || id == "FireRate" || id == "Range"; }

void WriteAll(const std::vector<Engine::Ref<Engine::UiText>>& texts, std::string_view text) {
  for (const auto& ref : texts)
    if (Engine::UiText* label = ref.Get()) label->AssignText(text);
}

// Joins prefix and number in the caller's buffer and returns a view into it, so the next use of
// that buffer overwrites the text. The prefix length isn't checked: "Level " takes 6 of the 32
// bytes and leaves 26 for the digits.
std::string_view Counted(std::string_view prefix, int64_t value, char (&out)[NumberText::BUFFER]) {
  std::memcpy(out, prefix.data(), prefix.size());
  const size_t n = NumberText::Plain(value, out + prefix.size());
  return {out, prefix.size() + n};
}

// Returns the first property with this id, or null. The pointer leads to the manager's own entry,
// which is how IncrementValue can see the step index move after a purchase.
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
  s.Field("m_ChangePopup", &PropertyBtn::m_ChangePopup);
  s.Field("m_ChangeColor", &PropertyBtn::m_ChangeColor);
  s.Method("OnClick", &PropertyBtn::OnClick);
  s.Method("IncrementValueRewarded", &PropertyBtn::IncrementValueRewarded);
  s.Method("UpdateState", &PropertyBtn::UpdateState);
}

void PropertyBtn::OnStart() {
  CheckScene();
  // The clone count's bar belongs to that upgrade alone.
  if (CoreSlider* bar = m_ProgressingBar.Get()) bar->GetSceneObject().SetActive(m_PropertyId == CLONE_ID);
  // With m_AutoUpdate the first refresh comes from OnFrame.
  if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::OnFrame() {
  if (m_AutoUpdate) UpdateState();
}

void PropertyBtn::CheckScene() {
  std::string missing;
  // Gathers the names of the empty references so that they share one error line, such as "m_Btn,
  // m_MaxState".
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
  // While the free panel is on, an ordinary click buys nothing; that step is taken through
  // IncrementValueRewarded.
  if (free && free->ActiveSelf()) return;
  IncrementValue(false);
}

void PropertyBtn::IncrementValue(bool _isRewarded) {
  IncrementalProperty* property = FindProperty(m_PropertyId);
  const IncrementalValue* before = property ? property->GetCurrentValue() : nullptr;
  // The index and value must be read before the manager runs, because `property` points at the
  // live entry and would already show the new step afterwards.
  const int32_t step = property ? property->m_CurrentValueIndex : 0;
  const float was = before ? before->m_Value : 0.0f;
  if (IncrementalManager* manager = IncrementalManager::Instance()) manager->IncrementValue(m_PropertyId);
  // Only a higher index counts as a purchase, so a refused one pops nothing. Going from 1.5 to 2.0
  // pops a change of 0.5.
  if (property && property->m_CurrentValueIndex > step) PopChange(property->GetCurrentValue()->m_Value - was);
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
  // Splits the clone value into whole clones and the part on the way to the next: 3.4 puts the bar
  // at 0.4, with "+3" and "+4" as its labels. The bar is set before the maxed-out exit below, so
  // it still follows the value on the last step.
  const float whole = current ? std::floor(current->m_Value) : 0.0f;
  if (clones && current)
    if (CoreSlider* bar = m_ProgressingBar.Get()) bar->SetValue(current->m_Value - whole);

  Core::UI::CoreButton* button = m_Btn.Get();
  // The panels change before the button's interactability, so that the tint of a change of
  // state reaches the panel that has just come on.
  char buffer[NumberText::BUFFER];
  // No next value means that the last step is reached, so there is no cost or change to write.
  if (!next) {
    // The texts keep what they showed; the max panel says the rest.
    SetStates(m_MaxState.Get());
    if (button) button->SetInteractable(false);
    return;
  }
  const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  const int64_t coins = player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
  // The free panel needs its reference as well as a zero cost. Without the panel a free step falls
  // through to the coin test, where 0 coins against a cost of 0 counts as affordable.
  if (next->m_Cost == 0 && m_FreeState) {
    SetStates(m_FreeState.Get());
    // The button stays interactable here although OnClick turns the click away while this panel is
    // on.
    if (button) button->SetInteractable(true);
  } else if (coins < next->m_Cost) {
    // Only a shortfall lands here: 100 coins against a cost of 100 is affordable.
    SetStates(m_InValidState.Get());
    if (button) button->SetInteractable(false);
  } else {
    SetStates(m_ValidState.Get());
    if (button) button->SetInteractable(true);
  }

  // The same buffer serves the cost, the level and the clone labels in turn, so each text has to
  // be handed on before the next one is built.
  const size_t n = m_PrettyValue ? NumberText::Pretty(next->m_Cost, buffer) : NumberText::Plain(next->m_Cost, buffer);
  UpdateCostTexts({buffer, n});
  // What the next step adds, in the unit the player sees the statistic in.
  char change[24];
  // A step from 1.0 to 1.5 shows a change of 0.5. With no current value the change is counted from
  // 0, so the next value appears whole.
  UpdateValueTexts(
      ValueChangePopup::FormatChange(next->m_Value - (current ? current->m_Value : 0.0f), change, MinDecimals()));
  // The step index counts from zero: index 2 reads "Level 3".
  UpdateLevelTexts(Counted(LEVEL_PREFIX, property->m_CurrentValueIndex + 1, buffer));
  if (clones) {
    const auto f = static_cast<int64_t>(whole);
    if (Engine::UiText* label = m_ProgressingBarCurrentLevel.Get()) label->AssignText(Counted("+", f, buffer));
    if (Engine::UiText* label = m_ProgressingBarNextLevel.Get()) label->AssignText(Counted("+", f + 1, buffer));
  }
}

int PropertyBtn::MinDecimals() const { return IsShotStatistic(m_PropertyId) ? 1 : 0; }

// Does nothing when the popup or its label is missing; the purchase itself has already gone
// through by then.
void PropertyBtn::PopChange(float change) {
  ValueChangePopup* popup = m_ChangePopup.Get();
  Engine::UiText* label = popup ? popup->Label() : nullptr;
  if (!label) return;
  char text[24];
  popup->Pop(ValueChangePopup::FormatChange(change, text, MinDecimals()), m_ChangeColor);
}

// Touches a panel only when its active flag has to change, so a refresh every frame doesn't switch
// panels needlessly. Null turns all four off. The comparison is by object, so one object used for
// two states stays on when either is chosen.
void PropertyBtn::SetStates(Engine::SceneObject* _stateObj) {
  for (const Engine::Ref<Engine::SceneObject>* state : {&m_ValidState, &m_InValidState, &m_FreeState, &m_MaxState})
    if (Engine::SceneObject* object = state->Get(); object && object->ActiveSelf() != (object == _stateObj))
      object->SetActive(object == _stateObj);
}

// Reads the answer from the panels themselves instead of a stored state; if several are active,
// the first in the order valid, invalid, free, max is returned.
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
