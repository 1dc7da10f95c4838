/*
 * Folds each broken object's name into a per-runtime count and hash, so memory use stays constant.
 */
#include "game/core/BrokenObjects.h"

#include "engine/core/Runtime.h"

namespace Orvane::Core {

namespace {
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

struct Tally {
  uint64_t m_Count = 0;
  uint64_t m_Hash = FNV_OFFSET;
};
Tally& Current() { return Engine::Runtime::CurrentState<Tally>(); }
}  // namespace

void BrokenObjects::Add(std::string_view name) {
  Tally& tally = Current();
  ++tally.m_Count;
  // The unsigned cast stops negative chars from sign-extending into the hash's upper bits.
  for (const char c : name) tally.m_Hash = (tally.m_Hash ^ static_cast<unsigned char>(c)) * FNV_PRIME;
  // XOR with zero changes nothing, so only the multiplication remains.
  tally.m_Hash *= FNV_PRIME;  // the zero byte that ends the name
}

uint64_t BrokenObjects::Count() { return Current().m_Count; }
uint64_t BrokenObjects::NamesHash() { return Current().m_Hash; }
void BrokenObjects::Reset() { Current() = Tally(); }

}  // namespace Orvane::Core
