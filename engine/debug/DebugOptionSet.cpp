/*
 * Builds the debug options and carries out edits to them by label. Each typed builder wraps the
 * owner's getter and setter so that they speak DebugValue, and stores the option in one list. An
 * edit looks the option up, fits the value to its kind and range, and only then calls the owner's
 * setter; reads go straight to the getter. Nothing is cached, so the functions given must stay
 * callable as long as the options are used.
 */
#include "engine/debug/DebugOptionSet.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Engine {

// Changes `value` in place, and only for numeric kinds; toggles and texts must already hold the
// right type. An integer option accepts a double and a number option accepts an integer, but a
// bool is refused for both.
bool DebugOption::Fit(DebugValue& value) const {
  switch (m_Kind) {
    case Kind::Toggle:
      return std::holds_alternative<bool>(value);
    case Kind::Text:
    case Kind::ColorText:
      return std::holds_alternative<std::string>(value);
    case Kind::Action:
      return false;
    case Kind::Integer:
    case Kind::Number:
      break;
  }
  double number;
  if (const auto* i = std::get_if<int64_t>(&value))
    number = static_cast<double>(*i);
  else if (const auto* d = std::get_if<double>(&value))
    number = *d;
  else
    return false;
  // Clamping would let NaN through, since its comparisons are all false.
  if (std::isnan(number)) return false;
  // Needs m_Min <= m_Max. With a range of 0 to 10, 12.7 becomes 10.
  number = std::clamp(number, m_Min, m_Max);
  if (m_Kind == Kind::Number) {
    value = number;
    return true;
  }
  // Within the 64-bit range before the conversion, which is otherwise undefined.
  constexpr double LIMIT = 9.2e18;
  // Halves round away from zero, so 2.5 becomes 3. The limit also catches infinities, which pass
  // an option with no range.
  value = static_cast<int64_t>(std::llround(std::clamp(number, -LIMIT, LIMIT)));
  return true;
}

std::vector<std::string> DebugOptionSet::Categories() const {
  std::vector<std::string> categories;
  // A linear search per option keeps first-seen order, which a sorted set would lose.
  for (const DebugOption& o : m_Options)
    if (std::find(categories.begin(), categories.end(), o.m_Category) == categories.end())
      categories.push_back(o.m_Category);
  return categories;
}

// Labels are matched across all categories and the first match wins, so a label should be unique
// in the whole set. The pointer is good until another option is added.
const DebugOption* DebugOptionSet::Find(std::string_view label) const {
  for (const DebugOption& o : m_Options)
    if (o.m_Label == label) return &o;
  return nullptr;
}

DebugOption& DebugOptionSet::Add(DebugOption option) {
  m_Options.push_back(std::move(option));
  // Refers into the vector, so chain Range or Step on it at once; adding another option may move
  // the storage.
  return m_Options.back();
}

namespace {
// An option of one value type: the panel's value read and written as a T.
template <class T, class Get, class Set>
DebugOption Typed(DebugOption::Kind kind, std::string category, std::string label, Get get, Set set) {
  DebugOption o;
  o.m_Kind = kind;
  o.m_Category = std::move(category), o.m_Label = std::move(label);
  // The getter's return type picks the variant alternative, so it has to match the option's kind.
  o.m_Get = [get = std::move(get)] { return DebugValue(get()); };
  // std::get throws if the variant holds another type. DebugOptionSet::Set runs Fit first, which
  // guarantees the match; a direct caller of m_Set must do the same.
  o.m_Set = [set = std::move(set)](const DebugValue& v) { set(std::get<T>(v)); };
  return o;
}
}  // namespace

DebugOption& DebugOptionSet::Toggle(std::string category, std::string label, std::function<bool()> get,
                                    std::function<void(bool)> set) {
  return Add(
      Typed<bool>(DebugOption::Kind::Toggle, std::move(category), std::move(label), std::move(get), std::move(set)));
}

DebugOption& DebugOptionSet::Integer(std::string category, std::string label, std::function<int64_t()> get,
                                     std::function<void(int64_t)> set) {
  return Add(Typed<int64_t>(DebugOption::Kind::Integer, std::move(category), std::move(label), std::move(get),
                            std::move(set)));
}

DebugOption& DebugOptionSet::Number(std::string category, std::string label, std::function<double()> get,
                                    std::function<void(double)> set) {
  return Add(
      Typed<double>(DebugOption::Kind::Number, std::move(category), std::move(label), std::move(get), std::move(set)));
}

DebugOption& DebugOptionSet::Text(std::string category, std::string label, std::function<std::string()> get,
                                  std::function<void(const std::string&)> set) {
  return Add(Typed<std::string>(DebugOption::Kind::Text, std::move(category), std::move(label), std::move(get),
                                std::move(set)));
}

DebugOption& DebugOptionSet::ColorText(std::string category, std::string label, std::function<std::string()> get,
                                       std::function<void(const std::string&)> set) {
  DebugOption& o = Text(std::move(category), std::move(label), std::move(get), std::move(set));
  // Both kinds carry a std::string, so the stored Text option only needs its kind changed.
  o.m_Kind = DebugOption::Kind::ColorText;
  return o;
}

// Leaves the getter and setter empty, which is how Get and Set recognise that there is no value to
// read or write.
DebugOption& DebugOptionSet::Action(std::string category, std::string label, std::function<void()> invoke) {
  DebugOption o;
  o.m_Kind = DebugOption::Kind::Action;
  o.m_Category = std::move(category), o.m_Label = std::move(label);
  o.m_Invoke = std::move(invoke);
  return Add(std::move(o));
}

bool DebugOptionSet::Set(std::string_view label, DebugValue value) const {
  const DebugOption* o = Find(label);
  // Fit comes last because it rewrites `value`; the setter below receives the clamped and rounded
  // result, not what was passed in.
  if (!o || !o->m_Set || !o->Fit(value)) return false;
  o->m_Set(value);
  return true;
}

bool DebugOptionSet::Invoke(std::string_view label) const {
  const DebugOption* o = Find(label);
  if (!o || o->m_Kind != DebugOption::Kind::Action || !o->m_Invoke) return false;
  o->m_Invoke();
  return true;
}

std::optional<DebugValue> DebugOptionSet::Get(std::string_view label) const {
  const DebugOption* o = Find(label);
  if (!o || !o->m_Get) return std::nullopt;
  return o->m_Get();
}

}  // namespace Orvane::Engine
