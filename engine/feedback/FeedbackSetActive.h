#pragma once

#include <cstdint>

#include "engine/feedback/Feedback.h"

namespace Orvane::Engine {

// What a switching feedback does to its target's on/off state. Played in reverse, Activate and
// Deactivate swap (Toggle stays).
enum class SwitchChange : int32_t { Activate = 0, Deactivate = 1, Toggle = 2 };

// The state `change` gives a target that is `current`.
bool ApplySwitchChange(SwitchChange change, bool current, bool reversed);

// Switches a target object on or off (SceneObject::SetActive, with its OnEnable/OnDisable).
class FeedbackSetActive : public Feedback {
 public:
  Ref<SceneObject> m_Target;
  SwitchChange m_Change = SwitchChange::Activate;
  // Reset gives the target back the active flag it had at initialisation.
  bool m_RestoreOnReset = true;

  static void Describe(Schema<FeedbackSetActive>& s);

 protected:
  void CustomInitialization(SceneObject* owner) override;
  void CustomPlayFeedback(const Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  bool m_InitialState = false;
  bool m_HasInitialState = false;
};

}  // namespace Orvane::Engine
