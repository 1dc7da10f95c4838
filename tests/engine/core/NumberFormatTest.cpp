/*
 * Checks the text NumberFormat makes from numbers. One test runs the writer that fills a caller's
 * buffer against the one that returns a string, over many values and digit counts; a table then
 * pins the string version to exact texts, so the two together hold both writers to the same rules.
 * The last test covers placeholders inside a longer text.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"

using Orvane::Engine::NumberFormat;

namespace {

// The allocation-free general format writes what Format writes, for the game's numbers and for
// many others (rounding carries, both notations, the switch at either end).
TEST(NumberFormat, GeneralIntoABufferMatchesFormat) {
  const double values[] = {0,      5,    -2.5,  1500,       999,     999.6, 999.5,  0.1234, 0.00001234, 12.25,
                           -0.004, 1e-5, 9.995, 99999,      -123456, 1e21,  0.5,    -0.0,   0.000123,   7.125,
                           1.125,  100,  10.05, 3.14159265, 1e-300,  1e300, 0.0001, 2e-5,   -8.0,       65.5};
  char buffer[32];
  for (int digits : {1, 3, 7})
    for (double v : values) {
      const std::string format = "G" + std::to_string(digits);
      // Zero means nothing usable was written, so stop before reading the buffer.
      ASSERT_GT(NumberFormat::FormatGeneral(v, digits, buffer, sizeof buffer), 0u) << v;
      EXPECT_EQ(std::string(buffer), NumberFormat::Format(v, format)) << v << " as " << format;
      // Rounding to float changes values such as 0.1234, so the two writers are compared on that
      // number as well.
      const float f = static_cast<float>(v);
      NumberFormat::FormatGeneral(f, digits, buffer, sizeof buffer);
      EXPECT_EQ(std::string(buffer), NumberFormat::Format(f, format)) << f << " as " << format << " (float)";
    }
  // "1.5E+03" takes seven characters and a terminator; four bytes cannot hold it, and the result
  // is 0 rather than a shortened text.
  EXPECT_EQ(NumberFormat::FormatGeneral(1500, 3, buffer, 4), 0u);
}

struct Case {
  double value;
  const char* format;
  bool isFloat;
  const char* expected;
};

// The rows fix the rounding: halves go away from zero (2.5 to 3, -1.25 to -1.3), and a negative
// that rounds to zero loses its sign (-0.04 to 0.0). With G3 the exponent is judged after
// rounding, so 999 stays plain while 999.6 becomes 1E+03.
TEST(NumberFormat, FormatsTheGameStrings) {
  const Case cases[] = {
      // General with three significant digits, scientific once the exponent reaches them.
      {5, "G3", true, "5"},
      {-2.5, "G3", true, "-2.5"},
      {1500, "G3", true, "1.5E+03"},
      {999, "G3", true, "999"},
      {999.6, "G3", false, "1E+03"},
      {0.1234, "G3", false, "0.123"},
      {0.00001234, "G3", false, "1.23E-05"},
      {12.25, "G3", false, "12.3"},
      {0, "G3", true, "0"},
      // Optional decimal.
      {1.5, "0.#", true, "1.5"},
      {2, "0.#", true, "2"},
      {12.345678, "0.#", true, "12.3"},
      {0.96, "0.#", false, "1"},
      {1000, "0.#", true, "1000"},
      // "#": whole number, zero is the empty text.
      {0, "#", true, ""},
      {12.6, "#", true, "13"},
      {0.4, "#", false, ""},
      {2.5, "#", false, "3"},
      // Fixed.
      {4.5, "F0", true, "5"},
      {40, "F1", true, "40.0"},
      {3.14159, "F1", false, "3.1"},
      {-0.04, "F1", false, "0.0"},
      {1234567, "F0", false, "1234567"},
      {7.25, "0", false, "7"},
      {7.5, "0", false, "8"},
      {3, "0.0", false, "3.0"},
      {-1.25, "0.0", false, "-1.3"},
      // Default text.
      {0.5, "{0}", true, "0.5"},
      {-2, "{0}", true, "-2"},
      {0.1, "{0}", true, "0.1"},
      {1e7, "{0}", true, "1E+07"},
      {1234567, "{0}", true, "1234567"},
      {1234567, "N0", false, "1,234,567"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFormat::Format(c.value, c.format, c.isFloat), c.expected) << c.value << " as " << c.format;
}

// Both placeholders are filled from the one value, and a text without any comes back unchanged.
TEST(NumberFormat, SubstitutesPlaceholders) {
  EXPECT_EQ(NumberFormat::Substitute("x{0} and {0}", 1.5f), "x1.5 and 1.5");
  EXPECT_EQ(NumberFormat::Substitute("none", 1.5f), "none");
}

}  // namespace
