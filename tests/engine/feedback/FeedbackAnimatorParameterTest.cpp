/*
 * Checks the feedback that sets an animator parameter when its FeedbackPlayer plays. The fixture
 * builds a controller with one parameter of each type, gives it to an Animator, and puts each
 * feedback on the object of a new player. The tests steer that player with play, revert, stop and
 * reset, then read the parameter back at once. A trigger is judged by the animator's state
 * instead, which needs a frame step first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LoadIssues.h"
#include "engine/feedback/FeedbackAnimatorParameter.h"
#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;

namespace {

class FeedbackAnimatorParameterTest : public FeedbackFixture {
 protected:
  // Parameters of every type, and a "Kick" state that any state enters on the trigger.
  AnimatorController* MakeController() {
    auto controller = std::make_unique<AnimatorController>();
    // The trigger test builds several controllers in one run, and the counter gives each asset its
    // own name.
    controller->SetAssetName("FeedbackAnimatorParameterTest" + std::to_string(++s_Made));
    // The 1.0 of Speed is what the tests expect to find after a reset and after a play that could
    // not set anything.
    controller->m_Parameters = {{"Speed", AnimatorParameterType::Float, 1.0f},
                                {"Stage", AnimatorParameterType::Int, 2.0f},
                                {"Aiming", AnimatorParameterType::Bool, 0.0f},
                                {"Recoil", AnimatorParameterType::Trigger, 0.0f}};
    controller->m_States.resize(2);
    controller->m_States[0].m_Name = "Idle";
    controller->m_States[1].m_Name = "Kick";
    AnimatorTransition kick;
    kick.m_To = "Kick";
    kick.m_Conditions.resize(1);
    kick.m_Conditions[0].m_Parameter = "Recoil";
    controller->m_Transitions = {kick};
    LoadIssues issues;
    // Has to follow the filling of parameters, states and transitions, since it works on the
    // finished controller and puts what it finds wrong into issues.
    controller->Prepare(issues);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_FALSE(issues.HasErrors()) << issues.Summary();
    // Ownership moves to the database here. The raw pointer returned refers to the stored asset,
    // and the cast restores its concrete type.
    return static_cast<AnimatorController*>(AssetDatabase::Get().Add(std::move(controller)));
  }

  Animator* MakeAnimator() {
    auto* animator = SceneObject::Create("Gun", &TestScene())->AddComponent<Animator>();
    animator->SetController(MakeController());
    return animator;
  }

  // Each call makes a separate player, so playing one feedback leaves the others alone. The tests
  // get back to that player with Get<FeedbackPlayer>() on the feedback, as both sit on one object.
  FeedbackAnimatorParameter* MakeFeedback(Animator* target, const std::string& parameter, AnimatorParameterType type) {
    FeedbackPlayer* player = MakePlayer();
    auto* feedback = player->GetSceneObject().AddComponent<FeedbackAnimatorParameter>();
    feedback->m_Target = target;
    feedback->m_Parameter = parameter;
    feedback->m_Type = type;
    return feedback;
  }

  // GoogleTest makes a new fixture object for each test; being static, the count carries on across
  // them.
  static inline int s_Made = 0;
};

// Each type sets its value (a float scaled by the intensity when asked); reset gives back the
// value of initialisation when asked; played in reverse a bool is flipped.
TEST_F(FeedbackAnimatorParameterTest, SetsEachTypeAndRestoresOnReset) {
  Animator* animator = MakeAnimator();
  FeedbackAnimatorParameter* speed = MakeFeedback(animator, "Speed", AnimatorParameterType::Float);
  speed->m_FloatValue = 3.0f;
  speed->m_ScaleByIntensity = true;
  speed->m_RestoreOnReset = true;
  // An intensity of 0.5 scales the value 3.0 to 1.5.
  speed->Get<FeedbackPlayer>()->PlayFeedbacks(Vector3(0.0f), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  speed->Get<FeedbackPlayer>()->ResetFeedbacks();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);

  FeedbackAnimatorParameter* stage = MakeFeedback(animator, "Stage", AnimatorParameterType::Int);
  stage->m_IntValue = 5;
  stage->Get<FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_EQ(animator->GetInteger("Stage"), 5);
  stage->Get<FeedbackPlayer>()->ResetFeedbacks();
  EXPECT_EQ(animator->GetInteger("Stage"), 5);  // not asked to restore

  FeedbackAnimatorParameter* aiming = MakeFeedback(animator, "Aiming", AnimatorParameterType::Bool);
  aiming->Get<FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_TRUE(animator->GetBool("Aiming"));
  // Turns the player's direction for the next play: the same feedback that set true forwards now
  // sets false.
  aiming->Get<FeedbackPlayer>()->Revert();
  aiming->Get<FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_FALSE(animator->GetBool("Aiming"));
}

// A trigger fires the transition that tests it; played in reverse, or stopped before the
// animator took it, it is reset and nothing happens.
TEST_F(FeedbackAnimatorParameterTest, TriggersFireAndAreResetByStopOrReverse) {
  struct Case {
    const char* name;
    bool reversed, stopped;
    const char* state;
  };
  for (const Case& c : {Case{"fires", false, false, "Kick"}, Case{"reversed", true, false, "Idle"},
                        Case{"stopped", false, true, "Idle"}}) {
    Animator* animator = MakeAnimator();
    FeedbackAnimatorParameter* recoil = MakeFeedback(animator, "Recoil", AnimatorParameterType::Trigger);
    if (c.reversed) {
      // Set by hand beforehand, so that staying in Idle proves the reversed play cleared the
      // trigger and did not merely leave it unset.
      animator->SetTrigger("Recoil");
      recoil->Get<FeedbackPlayer>()->Revert();
    }
    recoil->Get<FeedbackPlayer>()->PlayFeedbacks();
    // The stop has to come before the step, while the trigger is still waiting; in the step the
    // animator takes it and enters Kick.
    if (c.stopped) recoil->Get<FeedbackPlayer>()->StopFeedbacks();
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), c.state) << c.name;
    // Both objects go, and a frame passes, before the next case builds its own pair.
    Destroy(&animator->GetSceneObject());
    Destroy(&recoil->GetSceneObject());
    Step(1);
  }
}

// No target, or a parameter the controller lacks: one warning naming the field, nothing set.
TEST_F(FeedbackAnimatorParameterTest, AMissingTargetOrParameterWarnsOnce) {
  Animator* animator = MakeAnimator();
  FeedbackAnimatorParameter* unset = MakeFeedback(nullptr, "Speed", AnimatorParameterType::Float);
  FeedbackAnimatorParameter* unknown = MakeFeedback(animator, "Nope", AnimatorParameterType::Float);
  // The second round would raise the counts below to 2 if the warning were given at every play.
  for (int i = 0; i < 2; ++i) {
    unset->Get<FeedbackPlayer>()->PlayFeedbacks();
    unknown->Get<FeedbackPlayer>()->PlayFeedbacks();
  }
  EXPECT_EQ(m_Log.Count("field \"m_Target\""), 1u);
  EXPECT_EQ(m_Log.Count("field \"m_Parameter\""), 1u);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
}

}  // namespace
