/*
 * Keeps a list of enabled toggles and enforces that one at most is on. Toggle::Set drives it:
 * CanTurnOff may refuse a switch-off, and NotifyToggleOn turns the others off through their own
 * setters. Both bulk switch-offs lift m_AllowSwitchOff for their duration and put it back.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/ui/Toggle.h"

namespace Orvane::Engine {

void ToggleGroup::Describe(Schema<ToggleGroup>& s) {
  s.Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
  s.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::OnStart() {
  // The list is in order of registration, so the front is the toggle that was enabled first. Its
  // handlers are called.
  if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) m_Toggles.front()->SetIsOn(true);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : m_Toggles)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // By index over a copy-free list: an off notification may enable or disable toggles.
  for (size_t i = 0; i < m_Toggles.size(); ++i) {
    Toggle* t = m_Toggles[i];
    if (t == &on || !t->IsOn()) continue;
    // Turned off as the group's choice, even where switching off is not allowed.
    const bool allow = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
    m_AllowSwitchOff = allow;
  }
}

bool ToggleGroup::CanTurnOff(const Toggle& toggle) const {
  if (m_AllowSwitchOff) return true;
  // Finds no other toggle on when the last one is clicked, which is what keeps it on.
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [&](const Toggle* t) { return t != &toggle && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = m_AllowSwitchOff;
  m_AllowSwitchOff = true;
  // The size is read again at each step, since a handler may enable or disable toggles.
  for (size_t i = 0; i < m_Toggles.size(); ++i) m_Toggles[i]->SetIsOn(false);
  m_AllowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
  // Registering twice keeps a single entry.
  if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(m_Toggles, &toggle); }

}  // namespace Orvane::Engine
