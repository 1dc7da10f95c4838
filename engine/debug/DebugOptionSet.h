#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvane::Engine {

// The value of a debug option as the panel shows and edits it.
using DebugValue = std::variant<bool, int64_t, double, std::string>;

// One entry of an option container: a value the panel shows and edits (read and written through
// the container's functions), or an action button.
struct DebugOption {
  enum class Kind : uint8_t {
    Toggle,     // bool
    Integer,    // int64_t
    Number,     // double
    Text,       // std::string
    ColorText,  // std::string: an HTML colour code without "#" ("FFF4D6"), shown with its swatch
    Action,     // a button
  };

  Kind m_Kind = Kind::Action;
  std::string m_Category;
  std::string m_Label;
  // Numbers: the range the panel keeps the value in, and the step of its buttons (0: none).
  double m_Min = -std::numeric_limits<double>::infinity();
  double m_Max = std::numeric_limits<double>::infinity();
  double m_Step = 0.0;
  std::function<DebugValue()> m_Get;
  std::function<void(const DebugValue&)> m_Set;
  std::function<void()> m_Invoke;

  DebugOption& Range(double low, double high) {
    m_Min = low, m_Max = high;
    return *this;
  }
  DebugOption& Step(double step) {
    m_Step = step;
    return *this;
  }
  bool HasRange() const {
    return m_Min > -std::numeric_limits<double>::infinity() || m_Max < std::numeric_limits<double>::infinity();
  }
  // `value` made the option's kind and kept in its range (an integer rounded), or nothing when it
  // cannot be (a text for a number).
  bool Fit(DebugValue& value) const;
};

// A container of options the debug panel lists under its name, grouped by category in the order
// they were added. Values are not held here: each option reads and writes its owner through the
// functions given, so the panel always shows what the owner holds.
class DebugOptionSet {
 public:
  explicit DebugOptionSet(std::string name) : m_Name(std::move(name)) {}

  const std::string& Name() const { return m_Name; }
  const std::vector<DebugOption>& Options() const { return m_Options; }
  // Categories in the order of their first option.
  std::vector<std::string> Categories() const;
  const DebugOption* Find(std::string_view label) const;

  DebugOption& Toggle(std::string category, std::string label, std::function<bool()> get,
                      std::function<void(bool)> set);
  DebugOption& Integer(std::string category, std::string label, std::function<int64_t()> get,
                       std::function<void(int64_t)> set);
  DebugOption& Number(std::string category, std::string label, std::function<double()> get,
                      std::function<void(double)> set);
  DebugOption& Text(std::string category, std::string label, std::function<std::string()> get,
                    std::function<void(const std::string&)> set);
  DebugOption& ColorText(std::string category, std::string label, std::function<std::string()> get,
                         std::function<void(const std::string&)> set);
  DebugOption& Action(std::string category, std::string label, std::function<void()> invoke);

  // What the panel does when an option is edited or a button pressed: fits the value to the
  // option (kind and range) and writes it, or runs the action. False for a label that is not
  // here or a value that does not fit.
  bool Set(std::string_view label, DebugValue value) const;
  bool Invoke(std::string_view label) const;
  // The option's value now, or nothing for an action or an unknown label.
  std::optional<DebugValue> Get(std::string_view label) const;

 private:
  DebugOption& Add(DebugOption option);
  std::string m_Name;
  std::vector<DebugOption> m_Options;
};

}  // namespace Orvane::Engine
