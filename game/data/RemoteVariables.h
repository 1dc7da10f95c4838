#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "game/core/SingletonDataAsset.h"
#include "game/data/LevelOrderData.h"
#include "game/data/Parameters.h"
#include "game/data/RemoteData.h"
#include "game/data/RemoteIncrementalData.h"

namespace Orvane::Data::Remote {

// Every tunable the publisher can change without a new build: the game parameters, the upgrade
// tables and the level order. The asset's values are the defaults; at start-up each record is
// replaced by the remote configuration's text for its key, when that text is valid.
class RemoteVariables : public Core::Utilities::SingletonDataAsset<RemoteVariables> {
 public:
  static constexpr const char* ParametersKey = "Parameters";
  static constexpr const char* IncrementalKey = "Incremental";
  static constexpr const char* LevelOrderKey = "LevelOrder";

  bool m_IsReady = false;
  bool m_UseRemote = true;
  Parameters m_Parameters;
  IncrementalData m_IncrementalData;
  LevelOrderData m_LevelOrderData;
  std::vector<Core::Data::RemoteOutPut> m_OutPuts;

  // Asks the remote configuration for the three records (sending the asset's own as defaults)
  // and applies the answers; sets m_IsReady in every case.
  void Initialize();
  void SetOutput(std::string_view key, std::string json);
  std::string GetOutPut(std::string_view key) const;
  // Replaces each record by the one read from its key's output; a value outside its field's
  // limits is replaced as it is read (one warning each). A text that is not a valid record (or
  // a level order that names no level, or a scene the game does not ship) keeps the current
  // record, with a warning naming the key.
  void JsonToData();
  // Writes the three records' JSON text into their outputs.
  void DataToJson();

  static void Describe(Engine::Schema<RemoteVariables>& s);

 private:
  bool IsShippedLevel(const std::string& name) const;
};

}  // namespace Orvane::Data::Remote
