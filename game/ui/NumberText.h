#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Orvane::Engine {
class UiText;
}

namespace Orvane::UI {

// Counters' texts written without allocating: the short pretty form of an amount (999, 1K,
// 1.5K, 12.3M, with the suffixes of Utilities::GetPrettyValue) or its plain decimals, into a
// caller's buffer or straight into an interface text.
class NumberText {
 public:
  static constexpr size_t BUFFER = 32;
  // Writes the pretty form into `out` (at least BUFFER bytes); returns its length.
  static size_t Pretty(int64_t value, char* out);
  static size_t Plain(int64_t value, char* out);
  // prefix + (pretty or plain) value + suffix, into `text` (nothing when `text` is null).
  static void Write(Engine::UiText* text, int64_t value, bool pretty, std::string_view prefix = {},
                    std::string_view suffix = {});
  // Puts every character a counter may show (digits, the suffixes, "+", "$", ".", "x") into the
  // interface font's atlas now, at load, so that the first 8 a counter reaches in play costs
  // nothing.
  static void PrepareGlyphs();
};

}  // namespace Orvane::UI
