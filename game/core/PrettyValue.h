#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Core::Data {

// A coin amount split into its short text's number and suffix for the counters: 1500 reads as
// Value() 1.5 and Prefix() "K".
class PrettyValue {
 public:
  explicit PrettyValue(int64_t value) : m_LongValue(value) {}
  // The short text ("1.5K").
  std::string Text() const;
  // Below 1000 the amount itself; otherwise the short text's number.
  float Value() const;
  // Below 1000 empty; otherwise the suffix letter.
  std::string Prefix() const;

 private:
  int64_t m_LongValue;
};

}  // namespace Orvane::Core::Data
