#pragma once

#include "engine/feedback/FeedbackSetActive.h"

namespace Orvane::Engine {

// Enables or disables a target component (Component::SetEnabled, with its OnEnable/OnDisable).
class FeedbackEnableComponent : public Feedback {
 public:
  Ref<Component> m_Target;
  SwitchChange m_Change = SwitchChange::Activate;
  // Reset gives the target back the enabled flag it had at initialisation.
  bool m_RestoreOnReset = true;

  static void Describe(Schema<FeedbackEnableComponent>& s);

 protected:
  void CustomInitialization(SceneObject* owner) override;
  void CustomPlayFeedback(const Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  bool m_InitialState = false;
  bool m_HasInitialState = false;
};

}  // namespace Orvane::Engine
