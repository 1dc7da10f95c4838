#pragma once

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "game/data/RemoteData.h"

namespace Orvane::Data::Remote {

// The level scene names in play order.
struct LevelOrderData : Core::Data::RemoteData {
  // Longer than any play order, short enough that the repeated order stays small.
  static constexpr size_t MAX_LEVELS = 256;
  std::vector<std::string> m_LevelList;
  static void Describe(Engine::Schema<LevelOrderData>& s) {
    s.Field("m_LevelList", &LevelOrderData::m_LevelList).MaxCount(MAX_LEVELS);
  }
};

}  // namespace Orvane::Data::Remote
