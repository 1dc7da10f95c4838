/*
 * Derives the number and the suffix from the one short text, so the two agree with what Text()
 * shows.
 */
#include "game/core/PrettyValue.h"

#include <cstdlib>

#include "game/core/Utilities.h"

namespace Orvane::Core::Data {

std::string PrettyValue::Text() const { return Utilities::Utilities::GetPrettyValue(m_LongValue); }

float PrettyValue::Value() const {
  if (m_LongValue < 1000) return static_cast<float>(m_LongValue);
  // 1500 gives "1.5K"; without its last character, "1.5" parses to 1.5.
  std::string text = Text();
  text.pop_back();
  return std::strtof(text.c_str(), nullptr);
}

std::string PrettyValue::Prefix() const {
  if (m_LongValue < 1000) return {};
  return Text().substr(Text().size() - 1);
}

}  // namespace Orvane::Core::Data
