/*
 * Draws an upgrade button's step number, price and clickability from the shared upgrade list and
 * the saved coins, and buys the next step on a click. Start and clicks force a redraw, while the
 * per-frame pass goes on only when the coins or the step differ from those last drawn. The click
 * hands the id to the incremental manager, and the redraw then reads back whatever the purchase
 * left.
 */
#include "game/ui/IncrementalPropertyButton.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiText.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/ui/CoreButton.h"
#include "game/ui/NumberText.h"

namespace Orvane {

using IncrementalIdle::IncrementalManager;
using IncrementalIdle::IncrementalProperty;

namespace {
// Looked up without the manager's error line, as the button asks every frame.
const IncrementalProperty* Find(const std::string& id) {
  for (const IncrementalProperty& p : IncrementalManager::m_IncrementalProperties())
    if (p.m_Id == id) return &p;
  return nullptr;
}
Engine::UiText* Label(Engine::SceneObject& root, std::string_view name) {
  // Null both when the child is missing and when it carries no text; Refresh copes with either.
  Engine::Transform* found = root.GetTransform().Find(name);
  return found ? found->GetSceneObject().Get<Engine::UiText>() : nullptr;
}
}  // namespace

void IncrementalPropertyButton::Describe(Engine::Schema<IncrementalPropertyButton>& s) {
  s.Field("m_PropertyId", &IncrementalPropertyButton::m_PropertyId);
  s.Method("OnClick", &IncrementalPropertyButton::OnClick);
}

void IncrementalPropertyButton::OnStart() { Refresh(true); }

void IncrementalPropertyButton::OnFrame() { Refresh(false); }

void IncrementalPropertyButton::OnClick() {
  if (IncrementalManager* manager = IncrementalManager::Instance()) manager->IncrementValue(m_PropertyId);
  // The event's name built in place: a tap allocates nothing of its own.
  char name[96];
  // snprintf returns the length the whole name would have had, so the clamp keeps the view inside
  // the buffer: an id of 100 characters returns 108 and is cut to 95, and an error's negative
  // result becomes 0.
  const int n = std::snprintf(name, sizeof name, "upgrade_%s", m_PropertyId.c_str());
  Engine::Analytics::Event(std::string_view(name, static_cast<size_t>(std::clamp(n, 0, 95))),
                           Managers::GameManager::m_CurrentLevelIndex() + 1);
  Refresh(true);
}

void IncrementalPropertyButton::Refresh(bool force) {
  const IncrementalProperty* property = Find(m_PropertyId);
  const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  if (!property || !player) {
    if (!m_Warned && force && IncrementalManager::Instance() && !IncrementalManager::m_IncrementalProperties().empty())
      Engine::Log::Error("Upgrade button " + GetSceneObject().Path() + ": no upgrade has the id \"" + m_PropertyId +
                         "\"");
    m_Warned = m_Warned || force;
    return;
  }
  const int64_t coins = player->m_Data.m_Currencies.m_Coin.m_Value;
  // Both values were stored by the last full pass, so an unchanged pair leaves the labels alone.
  if (!force && coins == m_ShownCoins && property->m_CurrentValueIndex == m_ShownStep) return;
  m_ShownCoins = coins;
  m_ShownStep = property->m_CurrentValueIndex;
  const IncrementalIdle::IncrementalValue* next = property->GetNextValue();
  // 2 is maxed out, 1 too expensive, 0 affordable. A price equal to the coins is affordable: 100
  // coins against a cost of 100 give 0, 99 give 1.
  m_ShownState = !next ? 2 : coins < next->m_Cost ? 1 : 0;
  if (auto* button = GetSceneObject().Get<Core::UI::CoreButton>()) button->SetInteractable(m_ShownState == 0);
  Engine::SceneObject& root = GetSceneObject();
  UI::NumberText::Write(Label(root, "Level"), property->m_CurrentValueIndex + 1, false, "LVL ");
  if (Engine::UiText* price = Label(root, "Price")) {
    if (next)
      UI::NumberText::Write(price, next->m_Cost, true);
    else
      price->m_Text.assign("MAX");
  }
}

}  // namespace Orvane
