#pragma once

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "game/data/RemoteData.h"

namespace Orvane::Data::Remote {

// The level scene names in play order.
struct LevelOrderData : Core::Data::RemoteData {
  std::vector<std::string> m_LevelList;
  static void Describe(Engine::Schema<LevelOrderData>& s) { s.Field("m_LevelList", &LevelOrderData::m_LevelList); }
};

}  // namespace Orvane::Data::Remote
