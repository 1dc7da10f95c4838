/*
 * Turns numbers into text under formats such as "G4", "F2", "N0" or a pattern like "0.0#". Format
 * splits the magnitude into decimal digits and a scale, rounds those digits in decimal, lays out
 * the text and adds the minus sign last, so the helpers in between work without a sign. Plain
 * general format starts from the shortest digits that read back as the value, the rounding formats
 * from 31 correctly rounded ones. FormatGeneral repeats the "G" rules in fixed arrays, so a change
 * to rounding or to the scientific switch belongs in both places.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/FloatChars.h"

namespace Orvane::Engine {

namespace {

// A non-negative number as significant digits and the position of the decimal point:
// value = 0.d1d2d3... x 10^scale.
struct Digits {
  std::string digits;  // no leading zeros; empty means zero
  // 1250 is "125" with scale 4; 0.05 is "5" with scale -1.
  int scale = 0;
};

// The digits and exponent of to_chars' scientific text ("1.25e+03").
Digits FromScientific(const char* begin, const char* end) {
  Digits d;
  const std::string text(begin, end);
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  // Scientific text has one digit before the point and Digits has none, hence the added 1:
  // "1.25e+03" gives "125" and scale 4.
  d.scale = std::stoi(text.substr(e + 1)) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

Digits ExactDigits(double magnitude) {
  if (magnitude == 0.0) return {};
  char buf[128];
  // Thirty correctly rounded significant digits are plenty to round again at any position a
  // format asks for.
  auto res = FloatChars::ToScientific(buf, buf + sizeof buf, magnitude, 30);
  return FromScientific(buf, res.ptr);
}

Digits ShortestDigits(double magnitude, bool singlePrecision) {
  if (magnitude == 0.0) return {};
  char buf[64];
  // The float overload matters: 0.1f widened to double would give 0.10000000149011612 instead of
  // 0.1.
  std::to_chars_result res = singlePrecision
                                 ? FloatChars::ToScientific(buf, buf + sizeof buf, static_cast<float>(magnitude))
                                 : FloatChars::ToScientific(buf, buf + sizeof buf, magnitude);
  return FromScientific(buf, res.ptr);
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundSignificant(Digits& d, int count) {
  if (count < 0) count = 0;
  if (static_cast<int>(d.digits.size()) <= count) return;
  const bool up = d.digits[static_cast<size_t>(count)] >= '5';
  d.digits.resize(static_cast<size_t>(count));
  if (up) {
    int i = count - 1;
    // A carry runs left through the nines. 9.96 kept to two digits goes from "996" at scale 1 to
    // "99", then "00", then gains a leading 1 and scale 2; with its trailing zero stripped it is
    // "1", which reads as 10.
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.scale;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
    if (d.digits.empty()) {
      d.digits = "1";
      ++d.scale;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps `decimals` digits after the point.
void RoundDecimals(Digits& d, int decimals) {
  // Turns decimals into a count of significant digits: 12.345 has scale 2, so two decimals keep
  // four digits. A negative count means the value is below a tenth of the last place kept, so it
  // rounds to zero.
  const int keep = d.scale + decimals;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (keep == 0) {
    // Only the first digit decides: 0.5 rounds to 1, 0.4 to 0.
    const bool up = !d.digits.empty() && d.digits[0] >= '5';
    // The new 1 stands one place above the dropped digit, so the scale grows with it: 0.006 at two
    // decimals goes from "6" at scale -2 to "1" at scale -1, which is 0.01.
    d.digits = up ? "1" : "";
    if (up) ++d.scale;
    return;
  }
  RoundSignificant(d, keep);
}

// Digit with weight 10^power, '0' when outside the significant digits.
char DigitOfPower(const Digits& d, int power) {
  // The first digit weighs 10^(scale - 1). For 1250, held as "125" at scale 4, power 3 is index 0,
  // and power 0 is index 3, past the end, so it reads as '0'.
  const int index = d.scale - 1 - power;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<size_t>(index)];
}

std::string FixedText(const Digits& d, int minInteger, int requiredDecimals, int optionalDecimals, bool groups) {
  std::string integer;
  // With minInteger 0 a value below one gets no integer digits, so 0.5 becomes ".5"; with 1 it
  // becomes "0.5".
  for (int power = std::max(d.scale, minInteger) - 1; power >= 0; --power) integer += DigitOfPower(d, power);
  // Leading zeros beyond the required ones go.
  size_t firstNonZero = 0;
  while (firstNonZero < integer.size() && integer[firstNonZero] == '0' &&
         integer.size() - firstNonZero > static_cast<size_t>(minInteger))
    ++firstNonZero;
  integer = integer.substr(firstNonZero);
  if (groups && integer.size() > 3) {
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
      // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
      // one before index 1 and one before index 4.
      if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
      grouped += integer[i];
    }
    integer = grouped;
  }
  std::string fraction;
  for (int i = 1; i <= requiredDecimals + optionalDecimals; ++i) fraction += DigitOfPower(d, -i);
  // Only the optional places lose their zeros: with one required and two optional, 2 gives "2.0"
  // and 1.25 gives "1.25".
  while (static_cast<int>(fraction.size()) > requiredDecimals && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  return fraction.empty() ? integer : integer + "." + fraction;
}

std::string ExponentText(int exponent, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// General format: fixed notation while -5 < exponent < `switchDigits`, scientific otherwise.
std::string GeneralText(const Digits& d, int switchDigits) {
  if (d.digits.empty()) return "0";
  const int exponent = d.scale - 1;
  // With a switch at 7, 1234567 has exponent 6 and stays fixed, while 10000000 becomes "1E+07". At
  // the small end 0.0001 stays fixed and 0.00001 becomes "1E-05".
  if (exponent >= switchDigits || exponent <= -5) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    return text + ExponentText(exponent, 2);
  }
  // Asks for just the decimals the digits need: 0.0625 is "625" at scale -1, so 3 + 1 = 4; 1250
  // needs none.
  return FixedText(d, 1, 0, std::max(0, static_cast<int>(d.digits.size()) - d.scale), false);
}

bool ParsePrecision(std::string_view text, int& out) {
  if (text.empty()) return false;
  int value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "2x" fails, and on failure `out` keeps the caller's
  // default.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

// Returns the length without the terminating zero. When the text and its terminator do not fit in
// `capacity`, it returns 0 and leaves `out` untouched. A `significant` below 1 means 15.
size_t NumberFormat::FormatGeneral(double value, int significant, char* out, size_t capacity) {
  if (significant < 1) significant = 15;
  char text[64];
  size_t n = 0;
  const auto put = [&](char c) {
    if (n < sizeof text) text[n++] = c;
  };
  if (std::isnan(value) || std::isinf(value)) {
    for (const char* c = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; *c; ++c) put(*c);
  } else {
    // Exact significant digits and the point's place, as ExactDigits, in fixed buffers.
    char digits[40];
    int count = 0, scale = 0;
    const double magnitude = std::fabs(value);
    if (magnitude != 0.0) {
      char sci[64];
      const auto res = FloatChars::ToScientific(sci, sci + sizeof sci, magnitude, 30);
      const char* c = sci;
      for (; c < res.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9' && count < static_cast<int>(sizeof digits)) digits[count++] = *c;
      int exponent = 0;
      // from_chars takes a minus sign but no plus sign, so a plus is stepped over.
      std::from_chars(c + 1 + (c[1] == '+'), res.ptr, exponent);
      scale = exponent + 1;
      // Half away from zero at the last digit kept.
      if (count > significant) {
        const bool up = digits[significant] >= '5';
        count = significant;
        int i = count - 1;
        for (; up && i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        // All kept digits were nines. The scale grows before the notation is chosen below, so
        // 999.5 at three digits becomes 1 at scale 4 and prints as "1E+03".
        if (up && i < 0) {
          digits[0] = '1';
          count = 1;
          ++scale;
        } else if (up) {
          ++digits[i];
        }
      }
      while (count > 0 && digits[count - 1] == '0') --count;
    }
    // Negative zero also ends here, so it prints without its sign.
    if (count == 0) {
      put('0');
    } else {
      if (std::signbit(value)) put('-');
      const int exponent = scale - 1;
      if (exponent >= significant || exponent <= -5) {
        put(digits[0]);
        if (count > 1) put('.');
        for (int i = 1; i < count; ++i) put(digits[i]);
        put('E');
        put(exponent < 0 ? '-' : '+');
        char e[8];
        const auto end = std::to_chars(e, e + sizeof e, std::abs(exponent)).ptr;
        if (end - e < 2) put('0');
        for (const char* c = e; c < end; ++c) put(*c);
      } else if (scale <= 0) {
        put('0');
        put('.');
        // The scale counts the zeros after the point: 0.0625 has scale -1, so one zero comes
        // before "625".
        for (int i = 0; i < -scale; ++i) put('0');
        for (int i = 0; i < count; ++i) put(digits[i]);
      } else {
        // Places past the last kept digit are filled with zeros: 1500 is "15" at scale 4.
        for (int i = 0; i < scale; ++i) put(i < count ? digits[i] : '0');
        if (count > scale) put('.');
        for (int i = scale; i < count; ++i) put(digits[i]);
      }
    }
  }
  if (n + 1 > capacity) return 0;
  std::copy(text, text + n, out);
  out[n] = 0;
  return n;
}

std::string NumberFormat::Format(double value, std::string_view format, bool singlePrecision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero counts as unsigned, so it never prints as "-0".
  const bool negative = std::signbit(value) && value != 0.0;
  const double magnitude = std::fabs(value);
  std::string text;

  // No rounding happens here; 7 or 15 only sets where scientific notation begins.
  if (format.empty() || format == "{0}" || format == "G" || format == "g" || format == "R" || format == "r") {
    text = GeneralText(ShortestDigits(magnitude, singlePrecision), singlePrecision ? 7 : 15);
  } else if ((format[0] == 'G' || format[0] == 'g') && format.size() > 1) {
    int precision = 0;
    // Text after the letter that is not a number falls back to general format; it is not tried as
    // a custom pattern.
    if (!ParsePrecision(format.substr(1), precision)) return Format(value, "", singlePrecision);
    Digits d = ExactDigits(magnitude);
    if (precision == 0) precision = singlePrecision ? 7 : 15;
    RoundSignificant(d, precision);
    text = GeneralText(d, precision);
  } else if ((format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
    int decimals = 2;
    if (format.size() > 1 && !ParsePrecision(format.substr(1), decimals)) return Format(value, "", singlePrecision);
    Digits d = ExactDigits(magnitude);
    RoundDecimals(d, decimals);
    text = FixedText(d, 1, decimals, 0, format[0] == 'N' || format[0] == 'n');
    // A value rounded away to zero leaves before the sign is added: -0.001 under "F2" is "0.00".
    // The custom branch does the same.
    if (d.digits.empty()) return text;
  } else {
    // Custom pattern: digits before the point ('0' required, '#' optional), then after it.
    const size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    int minInteger = 0, required = 0, optional = 0;
    for (char c : integerPart)
      if (c == '0') ++minInteger;
    for (char c : fractionPart) {
      // A '0' makes the '#' places before it required too, so "0.#0" prints 1.5 as "1.50".
      if (c == '0')
        required += 1 + optional, optional = 0;
      else if (c == '#')
        ++optional;
    }
    Digits d = ExactDigits(magnitude);
    RoundDecimals(d, required + optional);
    std::string prefix, suffix;
    // Literal text around the digits is kept ("0.#x" gives "1.5x").
    const size_t firstDigit = format.find_first_of("0#.");
    const size_t lastDigit = format.find_last_of("0#.");
    if (firstDigit != std::string_view::npos) {
      prefix = std::string(format.substr(0, firstDigit));
      suffix = std::string(format.substr(lastDigit + 1));
    }
    text = prefix + FixedText(d, minInteger, required, optional, false) + suffix;
    if (d.digits.empty()) return text;
  }
  // The sign goes before any literal prefix: -1.5 under "x0.0" gives "-x1.5".
  if (negative && text != "0") text.insert(text.begin(), '-');
  return text;
}

std::string NumberFormat::Format(long long value, std::string_view format) {
  // These formats print every digit exactly; others go through double, which holds each integer
  // exactly only up to 2^53.
  if (format.empty() || format == "{0}" || format == "G" || format == "D") return std::to_string(value);
  return Format(static_cast<double>(value), format);
}

std::string NumberFormat::Substitute(std::string_view pattern, float value) {
  std::string out;
  const std::string number = Format(value, "");
  size_t pos = 0;
  while (pos < pattern.size()) {
    // The search runs over the pattern, not the output, and each "{0}" gets the same number; a
    // pattern without one comes back unchanged.
    const size_t hit = pattern.find("{0}", pos);
    if (hit == std::string_view::npos) {
      out.append(pattern.substr(pos));
      break;
    }
    out.append(pattern.substr(pos, hit - pos));
    out += number;
    pos = hit + 3;
  }
  return out;
}

}  // namespace Orvane::Engine
