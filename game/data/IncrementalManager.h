#pragma once

#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "game/core/CallbackList.h"
#include "game/core/SingletonComponent.h"
#include "game/data/GameData.h"
#include "game/data/IncrementalProperty.h"

namespace Orvane::IncrementalIdle {

// Joins the remote upgrade tables with the player's saved steps, buys steps with saved coins
// and tells listeners when a property moved up.
class IncrementalManager : public Core::Utilities::SingletonComponent<IncrementalManager> {
 public:
  Core::CallbackList<const std::string&, const IncrementalValue&> onPropertyUpgraded;
  std::string m_CSVFile;

  // The remote tables (the live state from Init() on) and the saved steps.
  static std::vector<IncrementalProperty>& IncrementalProperties();
  static std::vector<Data::Local::IncrementalProperty>& PlayerPropertyData();

  void Init();
  // Null (and an error line) when no property has the identifier.
  IncrementalProperty* GetProperty(const std::string& propertyId);
  void IncrementValue(const std::string& propertyId);
  void UpdatePlayerData();

  static void Describe(Engine::Schema<IncrementalManager>& s);

 private:
  IncrementalProperty* FindProperty(const std::string& propertyId);
};

}  // namespace Orvane::IncrementalIdle
