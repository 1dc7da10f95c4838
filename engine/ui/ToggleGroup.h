#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

class Toggle;

// At most one of its toggles is on (tabs, radio choices). Without m_AllowSwitchOff, one always
// is once one has been: clicking the one that is on leaves it on, and when the group starts
// with none on, its first toggle is turned on.
class ToggleGroup : public Component {
 public:
  bool m_AllowSwitchOff = false;

  static void Describe(Schema<ToggleGroup>& s);
  void OnStart() override;

  // The first enabled toggle of the group that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  // Turns every toggle but `on` off.
  void NotifyToggleOn(Toggle& on, bool notify = true);
  // Whether `toggle` may go off (switching off allowed, or another toggle is on).
  bool CanTurnOff(const Toggle& toggle) const;
  void SetAllTogglesOff();

  // For toggles: enabled members join and leave.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  const std::vector<Toggle*>& Toggles() const { return m_Toggles; }

 private:
  std::vector<Toggle*> m_Toggles;
};

}  // namespace Orvane::Engine
