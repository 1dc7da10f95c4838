#pragma once

#include <string>
#include <string_view>

namespace Orvane::Engine {

// Number-to-text in the format strings game data uses:
//   standard: "G" / "Gn" (general, n significant digits; scientific past them, "1.5E+03"),
//             "Fn" (fixed, n decimals), "Nn" (fixed with group separators), "R";
//   custom:   patterns of '0' (required digit), '#' (optional digit) and one '.', such as
//             "0", "0.0", "0.#", "#" ("#" prints zero as the empty text);
//   "" or "{0}": the default text of the number (shortest exact form).
// Rounding is half away from zero, as on the platform the data was authored for; a result
// that rounds to zero carries no minus sign.
class NumberFormat {
 public:
  // `singlePrecision`: the number is a 32-bit float, which changes the default text ("{0}"
  // and plain "G") to the float's shortest form and its 7-digit switch to scientific notation.
  static std::string Format(double value, std::string_view format, bool singlePrecision = false);
  static std::string Format(float value, std::string_view format) {
    return Format(static_cast<double>(value), format, true);
  }
  static std::string Format(int value, std::string_view format) { return Format(static_cast<double>(value), format); }
  static std::string Format(long long value, std::string_view format);
  // The general format with at most `significant` digits ("G3" for 3), written into `out` with a
  // terminating zero and no heap allocation (a number shown anew every frame). Returns the
  // length, or 0 when `capacity` is too small. Texts as Format's.
  static size_t FormatGeneral(double value, int significant, char* out, size_t capacity);
  // Replaces each "{0}" in `pattern` by the default text of `value`.
  static std::string Substitute(std::string_view pattern, float value);
};

}  // namespace Orvane::Engine
