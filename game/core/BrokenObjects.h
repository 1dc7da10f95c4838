#pragma once

#include <cstdint>
#include <string_view>

namespace Orvane::Core {

// The objects broken during the run, as their count and a running hash of their names in the
// order they broke: part of the state a run ends in, which a replay must reproduce. Whatever
// breaks a track object tells it here (Interactable::Break does). Kept per runtime, in a few
// numbers, however long the run.
class BrokenObjects {
 public:
  static void Add(std::string_view name);
  static uint64_t Count();
  // FNV-1a over the names, each ended by a zero byte; the offset basis while nothing broke.
  static uint64_t NamesHash();
  static void Reset();
};

}  // namespace Orvane::Core
