#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/feedback/Feedback.h"

namespace Orvane::Engine {

class Animator;

// Sets a parameter of a target Animator (a float, an integer or a bool) or fires one of its
// triggers, once per run: a recoil state, a flinch, an idle variant. Played in reverse, a bool
// gets the opposite value and a trigger is reset instead of set.
class FeedbackAnimatorParameter : public Feedback {
 public:
  Ref<Animator> m_Target;
  std::string m_Parameter;
  AnimatorParameterType m_Type = AnimatorParameterType::Trigger;
  float m_FloatValue = 0.0f;
  int32_t m_IntValue = 0;
  bool m_BoolValue = true;
  // Floats: the value times the play's intensity.
  bool m_ScaleByIntensity = false;
  // Reset gives a float, integer or bool back the value it had at initialisation.
  bool m_RestoreOnReset = false;

  static void Describe(Schema<FeedbackAnimatorParameter>& s);

 protected:
  void CustomInitialization(SceneObject* owner) override;
  void CustomPlayFeedback(const Vector3& position, float intensity) override;
  // A trigger set by this feedback and not yet taken is reset.
  void CustomStopFeedback(const Vector3& position, float intensity) override;
  void CustomReset() override;

 private:
  float m_InitialFloat = 0.0f;
  int32_t m_InitialInt = 0;
  bool m_InitialBool = false;
  bool m_HasInitial = false;
};

}  // namespace Orvane::Engine
