/*
 * Keeps two lists in step: the remote upgrade tables, whose m_CurrentValueIndex is the live state
 * during play, and the save's pairs of identifier and step. Init brings the table values into
 * their playable range and carries the saved steps over, so it has to run before the first
 * purchase. IncrementValue then checks the price, takes the coins and moves a table's index, and
 * UpdatePlayerData writes the indices back over the saved list so that the save holds them.
 */
#include "game/data/IncrementalManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "game/core/Logger.h"
#include "game/data/PlayableLimits.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"

namespace Orvane::IncrementalIdle {

namespace {
// Returned while there is no RemoteVariables instance, so callers can loop over an empty list
// instead of testing for null.
std::vector<IncrementalProperty> g_NoProperties;

// A float as it was written (0.1, not 0.10000000149011612).
std::string FloatText(float value) {
  // %g keeps six significant digits, so even a text like -1.17549e-38 takes 12 characters and
  // fits.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
// Takes the place of the saved steps while there is no player. Init may fill it with entries at
// step 0, none of which reach a save.
std::vector<Data::Local::IncrementalProperty> g_NoSavedProperties;
}  // namespace

void IncrementalManager::Describe(Engine::Schema<IncrementalManager>& s) {
  s.Field("m_CSVFile", &IncrementalManager::m_CSVFile);
}

std::vector<IncrementalProperty>& IncrementalManager::IncrementalProperties() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote ? remote->m_IncrementalData.m_List : g_NoProperties;
}

std::vector<Data::Local::IncrementalProperty>& IncrementalManager::PlayerPropertyData() {
  auto* player = Data::Local::PlayerData::Instance();
  return player ? player->m_Data.m_IncrementalData.m_Data : g_NoSavedProperties;
}

void IncrementalManager::Init() {
  auto& properties = IncrementalProperties();
  // Each table within what its upgrade can be played at (a remote text may hold any number).
  for (IncrementalProperty& property : properties) {
    const auto range = Data::UpgradeValueRange(property.m_Id);
    if (!range) continue;
    for (size_t i = 0; i < property.m_Values.size(); ++i) {
      float& value = property.m_Values[i].m_Value;
      // For "FireRate" a value of 25 becomes 10 and one of -1 becomes 0. An identifier without a
      // range was skipped above and keeps its values.
      const float played = std::clamp(value, range->first, range->second);
      if (played == value) continue;
      Core::Logger::LogWarning(property.m_Id, "Step " + std::to_string(i) + "'s value " + FloatText(value) +
                                                  " is outside what the game plays (" + FloatText(range->first) +
                                                  " to " + FloatText(range->second) + "); " + FloatText(played) +
                                                  " is used instead");
      // Written into the remote list itself, so later lookups through GetValue see the playable
      // number.
      value = played;
    }
  }
  auto& saved = PlayerPropertyData();
  // Only a save without entries is seeded. When it already has some, a table added later finds no
  // entry below and keeps the index it came with until UpdatePlayerData records it.
  if (saved.empty())
    for (const IncrementalProperty& property : properties) saved.push_back({property.m_Id, 0});
  for (const Data::Local::IncrementalProperty& entry : saved) {
    IncrementalProperty* property = FindProperty(entry.m_Id);
    // A saved upgrade that no longer has a table is passed over here, and the next
    // UpdatePlayerData leaves it out of the save.
    if (!property) continue;
    // A table shortened since the save was made keeps the player on its last step.
    const int last = static_cast<int>(property->m_Values.size()) - 1;
    int step = entry.m_LevelIndex;
    // With five values the last step is 4, so a saved 7 becomes 4. An empty table gives -1 and
    // skips this branch, since it has no step to fall back to.
    if (last >= 0 && step > last) {
      Core::Logger::LogWarning(entry.m_Id, "Saved step " + std::to_string(step) + " is past the table's last step " +
                                               std::to_string(last) + "; the last step is used");
      step = last;
    }
    // A negative saved step starts at 0. Only the table's index changes here; the saved entry
    // stays as it was read.
    property->m_CurrentValueIndex = std::max(0, step);
  }
}

// The first match wins when identifiers repeat. The pointer leads into the list's own storage, so
// it must not be held across a change to the list's size.
IncrementalProperty* IncrementalManager::FindProperty(const std::string& propertyId) {
  for (IncrementalProperty& property : IncrementalProperties())
    if (property.m_Id == propertyId) return &property;
  return nullptr;
}

IncrementalProperty* IncrementalManager::GetProperty(const std::string& propertyId) {
  IncrementalProperty* property = FindProperty(propertyId);
  if (!property) Core::Logger::LogError(GetSceneObject().Name(), "Property Not Found (" + propertyId + ")");
  return property;
}

// Every check that can refuse the purchase comes before the coins are taken, so a refusal changes
// neither the balance nor the step.
void IncrementalManager::IncrementValue(const std::string& propertyId) {
  IncrementalProperty* property = GetProperty(propertyId);
  if (!property) return;
  Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  if (!player) return;
  const int64_t balance = player->m_Data.m_Currencies.m_Coin.m_Value;
  const IncrementalValue* next = property->GetNextValue();
  if (!next) {
    Engine::Log::Info("Max Level (" + propertyId + ")");
    return;
  }
  // A price equal to the balance is allowed: 50 coins buy a step that costs 50.
  if (next->m_Cost > balance) {
    Engine::Log::Info("Insufficient Coin (" + propertyId + ")");
    return;
  }
  player->DecreaseCoin(next->m_Cost, "incremental_" + propertyId + "_payout");
  // Cannot fail here, because the next step was found above; coins are not spent without the step
  // moving.
  property->IncrementValue();
  // Has to come before SaveData, or the save would hold the reduced balance with the old step.
  UpdatePlayerData();
  // A purchase is saved at once: the coins it cost are in the analytics already.
  player->SaveData();
  if (!onPropertyUpgraded.Empty()) onPropertyUpgraded.Invoke(propertyId, *property->GetCurrentValue());
}

void IncrementalManager::UpdatePlayerData() {
  auto& saved = PlayerPropertyData();
  // Rebuilt from the tables rather than patched, so the saved list takes their order and exactly
  // one entry per table.
  saved.clear();
  for (const IncrementalProperty& property : IncrementalProperties())
    saved.push_back({property.m_Id, property.m_CurrentValueIndex});
}

}  // namespace Orvane::IncrementalIdle
