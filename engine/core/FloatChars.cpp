#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Orvane::Engine::FloatChars {

// The library has the floating-point conversions when it declares the whole of <charconv>.
#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToScientific(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToScientific(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ToScientific(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) { return Portable::ToChars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return Portable::ToChars(first, last, value); }
std::to_chars_result ToScientific(char* first, char* last, double value) {
  return Portable::ToScientific(first, last, value);
}
std::to_chars_result ToScientific(char* first, char* last, float value) {
  return Portable::ToScientific(first, last, value);
}
std::to_chars_result ToScientific(char* first, char* last, double value, int precision) {
  return Portable::ToScientific(first, last, value, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Portable::FromChars(first, last, value);
}
#endif

namespace {

// A finite non-zero magnitude as its significant digits and decimal exponent:
// value = d.ddd x 10^exponent.
struct Decimal {
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

// Reads printf's "%.Ne" text of a magnitude into its digits (all N + 1 of them) and exponent.
Decimal FromPrintf(const char* text) {
  Decimal d;
  const char* c = text;
  for (; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9' && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *c;
  d.exponent = std::atoi(c + 1);
  return d;
}

Decimal WithoutTrailingZeros(Decimal d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

template <class T>
bool ReadsBack(const Decimal& d, T magnitude) {
  char text[64];
  int n = 0;
  for (int i = 0; i < d.count; ++i) text[n++] = d.digits[i];
  std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "e%d", d.exponent - (d.count - 1));
  if constexpr (sizeof(T) == 4)
    return std::strtof(text, nullptr) == magnitude;
  else
    return std::strtod(text, nullptr) == magnitude;
}

// The same number of digits, one more in the last place.
Decimal NextUp(Decimal d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

// The fewest significant digits that read back as the magnitude, the nearest such. printf
// rounds correctly to any number of digits, and the nearest text of a length reads back when any
// does, but for a power of two: the numbers below it lie closer together than those above, so
// the text one up in the last place may read back where the nearest, below, does not.
template <class T>
Decimal Shortest(T magnitude) {
  constexpr int MOST = sizeof(T) == 4 ? 9 : 17;
  char text[64];
  for (int digits = 1; digits < MOST; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(magnitude));
    const Decimal nearest = FromPrintf(text);
    if (ReadsBack(nearest, magnitude)) return WithoutTrailingZeros(nearest);
    if (const Decimal up = NextUp(nearest); ReadsBack(up, magnitude)) return WithoutTrailingZeros(up);
  }
  std::snprintf(text, sizeof text, "%.*e", MOST - 1, static_cast<double>(magnitude));
  return WithoutTrailingZeros(FromPrintf(text));
}

// Writes `text` of `length` characters at `first`, or reports that it does not fit.
std::to_chars_result Put(char* first, char* last, const char* text, size_t length) {
  if (static_cast<size_t>(last - first) < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

// inf, nan and zero, as the library writes them; false for any other number.
template <class T>
bool Special(T value, char* text, size_t& length) {
  const char* word = nullptr;
  if (std::isnan(value))
    word = std::signbit(value) ? "-nan" : "nan";
  else if (std::isinf(value))
    word = value < 0 ? "-inf" : "inf";
  else if (value == 0)
    word = std::signbit(value) ? "-0" : "0";
  if (!word) return false;
  length = std::strlen(word);
  std::memcpy(text, word, length);
  return true;
}

size_t Scientific(const Decimal& d, bool negative, char* text) {
  size_t n = 0;
  if (negative) text[n++] = '-';
  text[n++] = d.digits[0];
  if (d.count > 1) {
    text[n++] = '.';
    for (int i = 1; i < d.count; ++i) text[n++] = d.digits[i];
  }
  n += static_cast<size_t>(std::snprintf(text + n, 16, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent)));
  return n;
}

size_t Fixed(const Decimal& d, bool negative, char* text) {
  size_t n = 0;
  if (negative) text[n++] = '-';
  if (d.exponent < 0) {
    text[n++] = '0';
    text[n++] = '.';
    for (int i = 0; i < -d.exponent - 1; ++i) text[n++] = '0';
    for (int i = 0; i < d.count; ++i) text[n++] = d.digits[i];
    return n;
  }
  for (int i = 0; i <= d.exponent || i < d.count; ++i) {
    if (i == d.exponent + 1) text[n++] = '.';
    text[n++] = i < d.count ? d.digits[i] : '0';
  }
  return n;
}

// The standard's plain form: fixed unless scientific is shorter.
template <class T>
std::to_chars_result Plain(char* first, char* last, T value) {
  char text[400];
  size_t length = 0;
  if (Special(value, text, length)) return Put(first, last, text, length);
  const Decimal d = Shortest(std::fabs(value));
  char scientific[64];
  const size_t scientificLength = Scientific(d, std::signbit(value), scientific);
  // A fixed text longer than the scientific one is never the one chosen: no need to write it.
  const int fixedLength = (d.exponent < 0 ? 1 - d.exponent + d.count : std::max(d.count, d.exponent + 1)) +
                          (d.exponent >= 0 && d.count > d.exponent + 1 ? 1 : 0) + (std::signbit(value) ? 1 : 0);
  if (static_cast<size_t>(fixedLength) > scientificLength) return Put(first, last, scientific, scientificLength);
  // A whole number past its shortest digits is written with its own digits, as printf's %.0f
  // writes it exactly (36028797018963968, not 36028797018963970).
  if (d.exponent + 1 > d.count)
    length = static_cast<size_t>(std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value)));
  else
    length = Fixed(d, std::signbit(value), text);
  return Put(first, last, text, length);
}

template <class T>
std::to_chars_result ShortestScientific(char* first, char* last, T value) {
  char text[64];
  size_t length = 0;
  if (Special(value, text, length)) {
    // Zero in scientific notation is "0e+00".
    if (value == 0)
      length = static_cast<size_t>(std::snprintf(text, sizeof text, "%s0e+00", std::signbit(value) ? "-" : ""));
    return Put(first, last, text, length);
  }
  const Decimal d = Shortest(std::fabs(value));
  length = Scientific(d, std::signbit(value), text);
  return Put(first, last, text, length);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the case-insensitive `word` at [first, last), or 0 when it is not there.
size_t Word(const char* first, const char* last, const char* word) {
  const size_t length = std::strlen(word);
  if (static_cast<size_t>(last - first) < length) return 0;
  for (size_t i = 0; i < length; ++i)
    if ((first[i] | 0x20) != word[i]) return 0;
  return length;
}

}  // namespace

namespace Portable {

std::to_chars_result ToChars(char* first, char* last, double value) { return Plain(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return Plain(first, last, value); }
std::to_chars_result ToScientific(char* first, char* last, double value) {
  return ShortestScientific(first, last, value);
}
std::to_chars_result ToScientific(char* first, char* last, float value) {
  return ShortestScientific(first, last, value);
}

std::to_chars_result ToScientific(char* first, char* last, double value, int precision) {
  char text[512];
  size_t length = 0;
  if (std::isnan(value) || std::isinf(value)) {
    Special(value, text, length);
    return Put(first, last, text, length);
  }
  if (precision < 0) precision = 6;
  if (precision > 400) precision = 400;
  const int written = std::snprintf(text, sizeof text, "%.*e", precision, value);
  return Put(first, last, text, static_cast<size_t>(written));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  const char* c = first;
  const bool negative = c < last && *c == '-';
  if (negative) ++c;
  // inf, infinity, nan and nan(chars), which strtod reads too but with spaces and signs.
  if (size_t n = Word(c, last, "infinity"); n || (n = Word(c, last, "inf"))) {
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {c + n, std::errc()};
  }
  if (size_t n = Word(c, last, "nan")) {
    const char* end = c + n;
    if (end < last && *end == '(') {
      const char* close = end + 1;
      while (close < last && (IsDigit(*close) || ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') || *close == '_'))
        ++close;
      if (close < last && *close == ')') end = close + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return {end, std::errc()};
  }
  // digits [. digits] [e [sign] digits], with at least one digit before the exponent.
  const char* end = c;
  int mantissaDigits = 0;
  while (end < last && IsDigit(*end)) ++end, ++mantissaDigits;
  if (end < last && *end == '.') {
    ++end;
    while (end < last && IsDigit(*end)) ++end, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
  if (end < last && (*end | 0x20) == 'e') {
    const char* exponent = end + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent < last && IsDigit(*exponent)) {
      while (exponent < last && IsDigit(*exponent)) ++exponent;
      end = exponent;
    }
  }
  // strtod wants a terminated text; numbers longer than any real one go through the heap.
  const size_t length = static_cast<size_t>(end - first);
  char small[128];
  char* text = length < sizeof small ? small : static_cast<char*>(std::malloc(length + 1));
  if (!text) return {first, std::errc::not_enough_memory};
  std::memcpy(text, first, length);
  text[length] = 0;
  errno = 0;
  const double read = std::strtod(text, nullptr);
  // Out of range: too large, or too small to be anything but zero (a number below the normal
  // range that still has a value of its own reads as it).
  const bool outOfRange = errno == ERANGE && (std::isinf(read) || read == 0.0);
  if (text != small) std::free(text);
  if (outOfRange) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace Portable

}  // namespace Orvane::Engine::FloatChars
