/*
 * Holds the list of upgrades that RemoteVariables reads and writes as one record under its
 * "Incremental" key.
 */
#pragma once

#include <vector>

#include "engine/assets/Schema.h"
#include "game/data/IncrementalProperty.h"
#include "game/data/RemoteData.h"

namespace Orvane::Data::Remote {

// The upgrade tables of the remote configuration.
struct IncrementalData : Core::Data::RemoteData {
  std::vector<IncrementalIdle::IncrementalProperty> m_List;
  static void Describe(Engine::Schema<IncrementalData>& s) {
    // Caps the list at 64 upgrades; each one limits its own table.
    s.Field("m_List", &IncrementalData::m_List).MaxCount(IncrementalIdle::MAX_UPGRADES);
  }
};

}  // namespace Orvane::Data::Remote
