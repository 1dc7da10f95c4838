/*
 * Keeps option sets in a plain vector searched by name, with a version number that callers can
 * compare to notice changes.
 */
#include "engine/debug/DebugRegistry.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

DebugRegistry& DebugRegistry::Current() { return Runtime::CurrentState<DebugRegistry>(); }

void DebugRegistry::Register(DebugOptionSet set) {
  ++m_Version;
  for (DebugOptionSet& existing : m_Sets)
    if (existing.Name() == set.Name()) {
      existing = std::move(set);
      return;
    }
  m_Sets.push_back(std::move(set));
}

void DebugRegistry::Unregister(std::string_view name) {
  // The version stays put when no set has that name.
  if (std::erase_if(m_Sets, [name](const DebugOptionSet& s) { return s.Name() == name; }) > 0) ++m_Version;
}

const DebugOptionSet* DebugRegistry::Find(std::string_view name) const {
  // The returned pointer goes into m_Sets, so a later Register or Unregister may invalidate it.
  for (const DebugOptionSet& s : m_Sets)
    if (s.Name() == name) return &s;
  return nullptr;
}

}  // namespace Orvane::Engine
