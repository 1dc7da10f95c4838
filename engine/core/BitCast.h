#pragma once

#include <type_traits>

namespace Orvane::Engine {

// std::bit_cast, which libc++ 13 (the web build's) lacks: the bits of `from` as a `To` of the
// same size, through the builtin both clang and GCC have.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "BitCast copies bits: both types must be trivially copyable");
  return __builtin_bit_cast(To, from);
}

}  // namespace Orvane::Engine
