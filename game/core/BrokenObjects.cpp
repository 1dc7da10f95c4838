#include "game/core/BrokenObjects.h"

#include "engine/core/Hash.h"
#include "engine/core/Runtime.h"

namespace Orvane::Core {

namespace {
struct Tally {
  uint64_t m_Count = 0;
  uint64_t m_Hash = Engine::FNV_OFFSET_BASIS;
};
Tally& Current() { return Engine::Runtime::CurrentState<Tally>(); }
}  // namespace

void BrokenObjects::Add(std::string_view name) {
  Tally& tally = Current();
  ++tally.m_Count;
  // Each name ends with its zero byte, so that two names cannot run into each other.
  tally.m_Hash = Engine::Fnv1a(std::string_view("", 1), Engine::Fnv1a(name, tally.m_Hash));
}

uint64_t BrokenObjects::Count() { return Current().m_Count; }
uint64_t BrokenObjects::NamesHash() { return Current().m_Hash; }
void BrokenObjects::Reset() { Current() = Tally(); }

}  // namespace Orvane::Core
