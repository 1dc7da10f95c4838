#pragma once

#include <cstdint>
#include <string_view>

namespace Orvane::Engine {

// 64-bit FNV-1a: the one hash of the engine and the game, for cache keys, seeds and the end
// state that a replay must reproduce. Pass the last result as `hash` to continue a running hash;
// raw memory goes in as a string_view over its bytes.
inline constexpr uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
inline constexpr uint64_t FNV_PRIME = 1099511628211ull;

constexpr uint64_t Fnv1a(std::string_view bytes, uint64_t hash = FNV_OFFSET_BASIS) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * FNV_PRIME;
  return hash;
}

}  // namespace Orvane::Engine
