#pragma once

#include <string_view>
#include <vector>

#include "engine/debug/DebugOptionSet.h"

namespace Orvane::Engine {

// The option containers the debug panel lists, in the order they were registered. Each runtime
// has its own (a game's options act on that game's scenes); the panel of a runtime reads that
// runtime's. Registering works with or without a panel (headless, tests): the options are then
// only data.
class DebugRegistry {
 public:
  // The current runtime's registry.
  static DebugRegistry& Current();

  // Adds a container, or replaces the one of the same name in its place (a game that restarts
  // registers its options again).
  void Register(DebugOptionSet set);
  void Unregister(std::string_view name);
  const DebugOptionSet* Find(std::string_view name) const;
  const std::vector<DebugOptionSet>& Sets() const { return m_Sets; }
  // Grows with every change of the list, so a panel knows to lay its lists out again.
  uint64_t Version() const { return m_Version; }

 private:
  std::vector<DebugOptionSet> m_Sets;
  uint64_t m_Version = 0;
};

}  // namespace Orvane::Engine
