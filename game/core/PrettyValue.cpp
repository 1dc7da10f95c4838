/*
 * Derives the number and the suffix from the short text itself, so that both agree with what
 * GetPrettyValue writes.
 */
#include "game/core/PrettyValue.h"

#include <cstdlib>

#include "game/core/Utilities.h"

namespace Orvane::Core::Data {

std::string PrettyValue::m_PrettyValue() const { return Utilities::Utilities::GetPrettyValue(m_LongValue); }

float PrettyValue::m_Value() const {
  // No suffix letter here, so cutting the last character would turn 950 into 95.
  if (m_LongValue < 1000) return static_cast<float>(m_LongValue);
  std::string text = m_PrettyValue();
  text.pop_back();
  return std::strtof(text.c_str(), nullptr);
}

std::string PrettyValue::m_Prefix() const {
  if (m_LongValue < 1000) return {};
  return m_PrettyValue().substr(m_PrettyValue().size() - 1);
}

}  // namespace Orvane::Core::Data
