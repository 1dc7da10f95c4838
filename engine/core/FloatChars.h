#pragma once

#include <charconv>

namespace Orvane::Engine {

// std::to_chars and std::from_chars for float and double, with the standard's results, on
// every standard library the game is built with: the library's own where it has them, else
// (libc++ 13, the web build's) the same texts made with the C library's printf and strtod.
// Integers need none of this: std::to_chars and std::from_chars serve them everywhere.
namespace FloatChars {

// The shortest text that reads back as `value`, fixed or scientific as std::to_chars chooses.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// The shortest text in scientific notation ("1.25e+03").
std::to_chars_result ToScientific(char* first, char* last, double value);
std::to_chars_result ToScientific(char* first, char* last, float value);
// Scientific notation with `precision` digits after the point, correctly rounded.
std::to_chars_result ToScientific(char* first, char* last, double value, int precision);
// A number in std::from_chars' general form: an optional minus sign, digits with an optional
// point and exponent, or "inf", "infinity", "nan" in any case; no plus sign, no spaces.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// The printf and strtod versions themselves, used where the library has none; built
// everywhere, so that tests hold them to the library's results where it has them.
namespace Portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToScientific(char* first, char* last, double value);
std::to_chars_result ToScientific(char* first, char* last, float value);
std::to_chars_result ToScientific(char* first, char* last, double value, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace Portable

}  // namespace FloatChars

}  // namespace Orvane::Engine
