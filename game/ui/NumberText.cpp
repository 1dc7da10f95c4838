/*
 * Turns whole numbers into digits in a caller's buffer, shortened from 1000 up, and joins them
 * with a prefix and suffix in a text's own string. No terminating null is written, so the returned
 * length must travel with the buffer.
 */
#include "game/ui/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/render/Font.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiText.h"

namespace Orvane::UI {

namespace {
constexpr const char* SUFFIXES[] = {"", "K", "M", "B", "T", "Q"};
// Index of the last entry above, so it has to change along with the table.
constexpr int LAST_SUFFIX = 5;
}  // namespace

size_t NumberText::Plain(int64_t value, char* out) {
  return static_cast<size_t>(std::to_chars(out, out + BUFFER, value).ptr - out);
}

size_t NumberText::Pretty(int64_t value, char* out) {
  if (value < 1000) return Plain(value, out);
  // The same power and float quotient as the game's short format, then at most one decimal,
  // rounded half away from zero and dropped when it is 0.
  const float p = std::log10(static_cast<float>(value)) / 3.0f;
  // Dropping the fraction picks the suffix: 1500 gives about 1.06, so 1 and "K". The cap keeps the
  // largest amounts on "Q", where 10^18 reads 1000Q.
  const int power = std::min(static_cast<int>(p), LAST_SUFFIX);
  const float shown = static_cast<float>(static_cast<double>(value) / std::pow(10.0, 3 * power));
  // Counting in tenths settles the rounding before the digits are split: 1549 becomes 15 and reads
  // 1.5K, 2000 becomes 20 and reads 2K.
  const int64_t tenths = std::llround(static_cast<double>(shown) * 10.0);
  size_t n = Plain(tenths / 10, out);
  if (tenths % 10 != 0) {
    out[n++] = '.';
    out[n++] = static_cast<char>('0' + tenths % 10);
  }
  const size_t suffix = std::strlen(SUFFIXES[power]);
  std::memcpy(out + n, SUFFIXES[power], suffix);
  return n + suffix;
}

void NumberText::Write(Engine::UiText* text, int64_t value, bool pretty, std::string_view prefix,
                       std::string_view suffix) {
  if (!text) return;
  char digits[BUFFER];
  const size_t n = pretty ? Pretty(value, digits) : Plain(value, digits);
  std::string& s = text->m_Text;
  s.assign(prefix);
  s.append(digits, n);
  s.append(suffix);
}

void NumberText::PrepareGlyphs() {
  Engine::Font* font = Engine::UiRegistry::Current().TextFont();
  if (!font) return;
  for (const char c : std::string_view("0123456789KMBTQ+-$.x ")) font->Find(static_cast<unsigned char>(c));
}

}  // namespace Orvane::UI
