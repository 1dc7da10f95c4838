/*
 * Runs FloatChars::Portable and FloatChars on the same inputs and requires identical results, so
 * the library's answer serves as the expected value and hardly any result is written out by hand.
 * Writing is compared as text over edge values and random ones; reading is compared by error code,
 * stopping point and number. Only the last test states its outcome itself, for a buffer that is
 * too small. The generators have fixed seeds, so a value that fails comes back on the next run.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Orvane::Engine {
namespace {

// The printf and strtod conversions the web build uses, held to the standard library's own
// (this build's library has them): the same texts and the same numbers read back.

template <class T>
std::string Text(std::to_chars_result (*convert)(char*, char*, T), T value) {
  char buffer[512];
  const std::to_chars_result result = convert(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  // The end comes from the returned pointer: to_chars style conversions write no terminating zero.
  return std::string(buffer, result.ptr);
}

// T is spelled out because the address of ToChars fits both types. The float versions must stay in
// float: 0.1f widened to double would print as 0.10000000149011612 instead of 0.1.
std::string Standard(double value) { return Text<double>(&FloatChars::ToChars, value); }
std::string Standard(float value) { return Text<float>(&FloatChars::ToChars, value); }
std::string Portable(double value) { return Text<double>(&FloatChars::Portable::ToChars, value); }
std::string Portable(float value) { return Text<float>(&FloatChars::Portable::ToChars, value); }

// Values where the choices lie: fixed against scientific lengths, powers of two and ten (whose
// neighbours are unevenly spaced), the ends of the ranges, signed zero, the specials.
std::vector<double> EdgeDoubles() {
  // 5e-324 is the smallest subnormal and 5e-310 lies among the subnormals; 9007199254740993 is
  // 2^53 + 1, which no double holds, so the literal rounds to 9007199254740992. 1e22 is the last
  // power of ten a double holds exactly, with 1e23 just past it.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.1,
                                0.5,
                                2.5,
                                100.0,
                                1e15,
                                1e16,
                                1e21,
                                1e22,
                                1e23,
                                123456789012345680.0,
                                1e-5,
                                1e-6,
                                1e-7,
                                0.3,
                                1.0 / 3,
                                2.0 / 3,
                                5e-324,
                                2.2250738585072014e-308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                9007199254740993.0,
                                4.35,
                                0.000123,
                                1234.5678,
                                8.41e21,
                                5e-310};
  // These are exact, 2^-60 to 2^60. Below a power of two the doubles lie twice as close as above
  // it, which the shortest-digits search has to respect.
  for (int e = -60; e <= 60; ++e) values.push_back(std::ldexp(1.0, e));
  for (int e = -30; e <= 30; ++e) values.push_back(std::pow(10.0, e));
  return values;
}

TEST(FloatChars, ShortestDoubleTextsMatchTheLibrary) {
  std::mt19937_64 random(20240611);
  std::vector<double> values = EdgeDoubles();
  // Random bit patterns reach every exponent; random decimals are the game's own kind of number.
  for (int i = 0; i < 4000; ++i) {
    // memcpy reinterprets the bits without breaking the aliasing rules.
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Drops NaN and the infinities, which an exponent of all ones encodes; the infinities are
    // still covered by the edge list.
    if (std::isfinite(value)) values.push_back(value);
    // Gives -1000 to 999.999 in steps of 0.001: a remainder of 1234567 becomes 1234.567 and then
    // about 234.567.
    values.push_back(static_cast<double>(random() % 2000000) / 1000.0 - 1000.0);
  }
  for (double value : values) {
    // Comparing texts rather than numbers also tells -0 from 0, which are equal as doubles.
    EXPECT_EQ(Portable(value), Standard(value)) << "for the bits of " << Standard(value);
    char buffer[64];
    EXPECT_EQ(Text<double>(&FloatChars::Portable::ToScientific, value), Text<double>(&FloatChars::ToScientific, value));
    // Takes a lambda, since an overloaded function has no single type to deduce. The precision is
    // fixed at 17, unlike the shortest form checked above.
    const auto precise = [&](auto convert) {
      const auto result = convert(buffer, buffer + sizeof buffer, value, 17);
      return std::string(buffer, result.ptr);
    };
    EXPECT_EQ(precise([](char* a, char* b, double v, int p) { return FloatChars::Portable::ToScientific(a, b, v, p); }),
              precise([](char* a, char* b, double v, int p) { return FloatChars::ToScientific(a, b, v, p); }));
  }
}

TEST(FloatChars, ShortestFloatTextsMatchTheLibrary) {
  std::mt19937 random(7);
  // 16777216 is 2^24, beyond which floats skip whole numbers. 3.4028235e38 is the largest float,
  // 1.17549435e-38 the smallest normal one, and 1e-45 rounds to the smallest subnormal.
  std::vector<float> values = {0.0f,          -0.0f,           1.0f,   0.1f,  2.5f,  1e7f, 1e8f,  16777216.0f,
                               3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.35f, 0.15f, 0.6f, 1e-5f, 123456.7f};
  for (int e = -40; e <= 40; ++e) values.push_back(std::ldexp(1.0f, e));
  for (int i = 0; i < 4000; ++i) {
    const uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Gives 0 to 1999.99 in hundredths: a remainder of 123456 becomes 1234.56.
    values.push_back(static_cast<float>(random() % 200000) / 100.0f);
  }
  for (float value : values) {
    EXPECT_EQ(Portable(value), Standard(value));
    EXPECT_EQ(Text<float>(&FloatChars::Portable::ToScientific, value), Text<float>(&FloatChars::ToScientific, value));
  }
}

TEST(FloatChars, ReadingMatchesTheLibrary) {
  struct Case {
    const char* text;
  };
  // What reads, where reading stops, and what is refused.
  const Case cases[] = {{"0"},
                        {"-0"},
                        {"1.5"},
                        {"-2.25e3"},
                        {".5"},
                        {"5."},
                        {"1e"},
                        {"1e+"},
                        {"1e-3x"},
                        {"12abc"},
                        {"inf"},
                        {"-INF"},
                        {"Infinity"},
                        {"nan"},
                        {"NaN(123)"},
                        {"nan(x"},
                        {"1e400"},
                        {"-1e400"},
                        {"1e-400"},
                        {"+1"},
                        {" 1"},
                        {""},
                        {"-"},
                        {"."},
                        {"e5"},
                        {"0x10"},
                        {"1.7976931348623157e308"},
                        {"4.9e-324"},
                        {"0.30000000000000004"},
                        {"123456789012345678901234567890"}};
  for (const Case& c : cases) {
    const char* end = c.text + std::strlen(c.text);
    // Both outputs start from the same odd value, so the final comparison also covers refused
    // texts: if the library leaves its output alone, the portable version has to leave 42 there
    // too.
    double portable = 42.0, standard = 42.0;
    const auto a = FloatChars::Portable::FromChars(c.text, end, portable);
    const auto b = FloatChars::FromChars(c.text, end, standard);
    EXPECT_EQ(a.ec, b.ec) << c.text;
    // Offsets show where reading stopped: "12abc" ends after 2 characters, and "1e+" after 1,
    // because an exponent without digits is not part of the number.
    EXPECT_EQ(a.ptr - c.text, b.ptr - c.text) << c.text;
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(standard))
      EXPECT_TRUE(std::isnan(portable)) << c.text;
    else
      EXPECT_EQ(portable, standard) << c.text;
  }
}

TEST(FloatChars, TextsThatDoNotFitAreRefused) {
  // Four characters cannot hold "123.456", which takes seven, nor 1.0 in scientific form with six
  // decimals.
  char small[4];
  EXPECT_EQ(FloatChars::Portable::ToChars(small, small + sizeof small, 123.456).ec, std::errc::value_too_large);
  EXPECT_EQ(FloatChars::Portable::ToScientific(small, small + sizeof small, 1.0, 6).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace Orvane::Engine
