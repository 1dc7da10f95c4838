#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/SceneCallList.h"
#include "engine/ui/Selectable.h"

namespace Orvane::Engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (a toggle of a group that allows no switching off stays
// on when clicked while on). m_Graphic (the check mark) shows while it is on. A change calls
// the operations wired in m_OnValueChanged, then OnValueChanged()'s listeners with the new
// value; turning one toggle of a group on turns the group's others off, each with its own
// notification.
class Toggle : public Selectable {
 public:
  bool m_IsOn = true;
  Ref<ToggleGroup> m_Group;
  Ref<Graphic> m_Graphic;
  SceneCallList m_OnValueChanged;

  static void Describe(Schema<Toggle>& s);
  void OnValidate(LoadIssues& issues) override;
  // Joins its group, shows the check mark as it stands.
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& e) override;

  bool IsOn() const { return m_IsOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Flips it as a click would.
  void Flip();
  Signal<bool>& OnValueChanged() { return m_Changed; }

 private:
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);

  Signal<bool> m_Changed;
};

}  // namespace Orvane::Engine
