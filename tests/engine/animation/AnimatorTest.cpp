/*
 * Runs animators through simulated frames and checks which state they are in, how far it has
 * played, which events fired and whether they still take frame updates. A test makes its clips
 * first, then a controller that names them, then an object with an animator, and sets parameters
 * before calling Frames, since transitions are taken while a frame runs. Events reach EventLog
 * components, which count shots and write to the journal shared by the fixture. Unless a step is
 * given, a frame is 1/60 s, so 60 frames make a second. Faulty controllers and bindings are
 * checked through load issues and the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::AnimationFixture;
using Orvane::Testing::EventLog;
using Orvane::Testing::Glow;

namespace {

// Puts two event-free clips in the database before a test body runs, so that controllers can name
// them: Half ends after half a second, Second loops every second.
class AnimatorTest : public AnimationFixture {
 protected:
  AnimatorTest() {
    MakeAsset<AnimationClip>("Half", R"({"m_Length": 0.5, "m_Loop": false})");
    MakeAsset<AnimationClip>("Second", R"({"m_Length": 1, "m_Loop": true})");
  }
  // Counts the whole runtime's frame list, not one animator's entry, so a test using it must
  // account for every object it has made. An EventLog does not add to the count.
  size_t FrameListSize() { return m_Runtime->Updates().Size(UpdateLists::FRAME); }
};

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTestsIt) {
  auto* controller = MakeAsset<AnimatorController>("Gun", R"({
      "m_Parameters": [{"m_Name": "Shoot", "m_Type": 3}],
      "m_States": [{"m_Name": "Idle"}, {"m_Name": "Fire", "m_Clip": {"asset": "Half"}}],
      "m_Transitions": [{"m_From": "Idle", "m_To": "Fire", "m_Conditions": [{"m_Parameter": "Shoot"}]},
                        {"m_From": "Fire", "m_To": "Idle", "m_HasExitTime": true, "m_ExitTime": 1}]})");
  Animator* animator = MakeAnimated(controller);
  Frames(1);
  // With no m_DefaultState given, the animator enters the first state in the list.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Shoot");
  animator->SetTrigger("Shoot");  // still one trigger
  // The condition names no mode or threshold: for a trigger, being set is enough, and taking the
  // transition clears it.
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Fire");
  Frames(40);  // the half-second clip ends and hands back to Idle, which stays: the trigger is used up
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  // A trigger no transition of the current state tests waits until one does.
  animator->SetTrigger("Shoot");
  Frames(1);
  // Set while in Fire, whose transition does not test it. Fire ends after about 30 frames, Idle
  // then uses the waiting trigger at once, and at frame 40 the second Fire is still playing.
  animator->SetTrigger("Shoot");
  Frames(40);
  EXPECT_EQ(animator->CurrentStateName(), "Fire");
  Frames(40);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Shoot");
  // Resetting before a frame has run leaves nothing for the transition to consume.
  animator->ResetTrigger("Shoot");
  Frames(5);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionsCompareTheirParameter) {
  struct Case {
    const char* condition;  // on parameters F (float), I (int), B (bool)
    float f;
    int i;
    bool b;
    bool moves;
  };
  // The rows pin down the modes: 0 is greater, 1 is less, 2 is equal and 3 is not equal. Greater
  // and less are strict, so 0.5 against 0.5 does not move. A bool compares as 1 or 0 against the
  // threshold.
  const Case cases[] = {
      {R"({"m_Parameter": "F", "m_Mode": 0, "m_Threshold": 0.5})", 0.6f, 0, false, true},
      {R"({"m_Parameter": "F", "m_Mode": 0, "m_Threshold": 0.5})", 0.5f, 0, false, false},
      {R"({"m_Parameter": "F", "m_Mode": 1, "m_Threshold": 0.5})", 0.4f, 0, false, true},
      {R"({"m_Parameter": "F", "m_Mode": 3, "m_Threshold": 0})", 0.0f, 0, false, false},
      {R"({"m_Parameter": "I", "m_Mode": 2, "m_Threshold": 3})", 0, 3, false, true},
      {R"({"m_Parameter": "I", "m_Mode": 2, "m_Threshold": 3})", 0, 2, false, false},
      {R"({"m_Parameter": "I", "m_Mode": 3, "m_Threshold": 3})", 0, 2, false, true},
      {R"({"m_Parameter": "I", "m_Mode": 0, "m_Threshold": 2})", 0, 3, false, true},
      {R"({"m_Parameter": "I", "m_Mode": 1, "m_Threshold": 2})", 0, 2, false, false},
      {R"({"m_Parameter": "B", "m_Mode": 2, "m_Threshold": 1})", 0, 0, true, true},
      {R"({"m_Parameter": "B", "m_Mode": 2, "m_Threshold": 1})", 0, 0, false, false},
      {R"({"m_Parameter": "B", "m_Mode": 3, "m_Threshold": 1})", 0, 0, false, true},
      // All conditions of a transition must hold.
      {R"({"m_Parameter": "B", "m_Mode": 2, "m_Threshold": 1}, {"m_Parameter": "I", "m_Mode": 0, "m_Threshold": 0})", 0,
       0, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A name of its own for every row keeps the controllers apart in the database and the objects
    // apart in the scene.
    const std::string name = "Conditions" + std::to_string(n++);
    // The condition text is pasted inside the m_Conditions brackets, so the last row, two objects
    // joined by a comma, becomes a transition with two conditions.
    auto* controller = MakeAsset<AnimatorController>(name, std::string(R"({
        "m_Parameters": [{"m_Name": "F"}, {"m_Name": "I", "m_Type": 1}, {"m_Name": "B", "m_Type": 2}],
        "m_States": [{"m_Name": "A"}, {"m_Name": "B"}],
        "m_Transitions": [{"m_From": "A", "m_To": "B", "m_Conditions": [)") +
                                                               c.condition + "]}]}");
    Animator* animator = MakeAnimated(controller, name);
    animator->SetFloat("F", c.f);
    animator->SetInteger("I", c.i);
    animator->SetBool("B", c.b);
    // One frame is enough to move, and neither state needs a clip for its transitions to be
    // tested.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), c.moves ? "B" : "A")
        << c.condition << " F=" << c.f << " I=" << c.i << " B=" << c.b;
  }
}

TEST_F(AnimatorTest, AnExitTimeHandsTheRestOfTheFrameToTheNextState) {
  // Go defaults to true, so at first the exit time alone holds the transition back. An exit time
  // above 1 counts loops since the state was entered: 1.5 is the middle of the second loop.
  auto* controller = MakeAsset<AnimatorController>("Exit", R"({
      "m_Parameters": [{"m_Name": "Go", "m_Type": 2, "m_Default": 1}],
      "m_States": [{"m_Name": "A", "m_Clip": {"asset": "Second"}}, {"m_Name": "B", "m_Clip": {"asset": "Second"}}],
      "m_Transitions": [{"m_From": "A", "m_To": "B", "m_HasExitTime": true, "m_ExitTime": 1.5,
                         "m_Conditions": [{"m_Parameter": "Go", "m_Mode": 2, "m_Threshold": 1}]}]})");
  Animator* animator = MakeAnimated(controller);
  Frames(7, 0.2f);  // 1.4 loops
  EXPECT_EQ(animator->CurrentStateName(), "A");
  Frames(1, 0.2f);  // 1.6: B took the last 0.1
  EXPECT_EQ(animator->CurrentStateName(), "B");
  EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-5f);

  // A condition false when the exit time passes lets the transition go as soon as it holds.
  Animator* held = MakeAnimated(controller, "Held");
  held->SetBool("Go", false);
  // Two full loops, so 1.5 is already behind when Go turns true. The transition must not wait for
  // that point to come round again.
  Frames(10, 0.2f);
  EXPECT_EQ(held->CurrentStateName(), "A");
  held->SetBool("Go", true);
  Frames(1, 0.2f);
  EXPECT_EQ(held->CurrentStateName(), "B");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartAStateOnlyWhenAllowed) {
  // A transition without m_From applies in any state. SELF is not JSON; it is a marker replaced by
  // true or false before the text is parsed.
  const char* json = R"({
      "m_Parameters": [{"m_Name": "Speed"}, {"m_Name": "Hit", "m_Type": 3}],
      "m_States": [{"m_Name": "Idle"}, {"m_Name": "Run"}, {"m_Name": "Hurt", "m_Clip": {"asset": "Second"}}],
      "m_Transitions": [{"m_From": "Idle", "m_To": "Run", "m_Conditions": [{"m_Parameter": "Speed", "m_Mode": 0}]},
                        {"m_To": "Hurt", "m_Conditions": [{"m_Parameter": "Hit"}], "m_CanTransitionToSelf": SELF}]})";
  for (bool self : {false, true}) {
    std::string text = json;
    text.replace(text.find("SELF"), 4, self ? "true" : "false");
    const std::string name = self ? "Restarts" : "Keeps";
    Animator* animator = MakeAnimated(MakeAsset<AnimatorController>(name, text), name);
    animator->SetFloat("Speed", 1.0f);
    animator->SetTrigger("Hit");
    // Both transitions are ready in this frame. Hurt wins although the one to Run stands first in
    // the list.
    Frames(1, 0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Hurt");
    Frames(1, 0.25f);
    // Hurt is already playing, so this trigger can act only through the transition from Hurt to
    // itself, which m_CanTransitionToSelf allows or forbids.
    animator->SetTrigger("Hit");
    Frames(1, 0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Hurt");
    // The first frame in Hurt ran 0.25; a restart begins again at 0 and runs one frame.
    EXPECT_NEAR(animator->NormalizedTime(), self ? 0.25f : 0.75f, 1e-5f) << name;
  }
}

TEST_F(AnimatorTest, PlayEntersAStateAtAGivenTime) {
  auto* controller = MakeAsset<AnimatorController>("Player", R"({
      "m_States": [{"m_Name": "Idle"}, {"m_Name": "Spin", "m_Clip": {"asset": "Second"}}]})");
  Animator* animator = MakeAnimated(controller);
  Frames(1);
  // Play changes the state at once, with no frame in between. The time is a fraction of the clip,
  // which for the one-second clip equals seconds.
  animator->Play("Spin", 0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "Spin");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.75f);
  // An unknown name leaves the current state playing, and asking twice logs a single warning.
  animator->Play("Nowhere");
  animator->Play("Nowhere");
  EXPECT_EQ(animator->CurrentStateName(), "Spin");
  EXPECT_EQ(m_Log.Count("no state named \"Nowhere\""), 1u);
}

// One event per loop of a one-second clip at a speed of `rate` loops a second: over 10 s of
// 1/60 s frames the count is the rate times the time, to one event, at rates above the frame
// rate too.
TEST_F(AnimatorTest, EveryEventPassedFiresAtHighRatesExactlyOverTime) {
  MakeAsset<AnimationClip>("Shot", R"({"m_Length": 1, "m_Events": [{"m_Time": 0.5, "m_Function": "Shoot"}]})");
  auto* controller = MakeAsset<AnimatorController>("Rate", R"({
      "m_Parameters": [{"m_Name": "FireRate"}],
      "m_States": [{"m_Name": "Fire", "m_Clip": {"asset": "Shot"}, "m_SpeedParameter": "FireRate"}]})");
  // At 240 loops a second a 1/60 s frame covers four loops, so four events must fire in one frame,
  // about 2400 over the run. Comparing only the phase before and after a frame would miss them.
  for (float rate : {1.0f, 5.0f, 30.0f, 240.0f}) {
    Animator* animator = MakeAnimated(controller, "Rate" + std::to_string(rate));
    animator->SetFloat("FireRate", rate);
    auto* log = animator->Get<EventLog>();
    // The shots are counted in m_Shots, so the journal is not filled with thousands of entries.
    log->m_Journal = nullptr;
    Frames(600);
    EXPECT_NEAR(log->m_Shots, rate * 10.0f, 1.0f) << "rate " << rate;
    // Otherwise this animator would go on playing through the frames of the later rates.
    Destroy(&animator->GetSceneObject());
  }
}

TEST_F(AnimatorTest, SeveralLoopsInOneFrameFireEveryEventInOrderAndTheWrapOnce) {
  // An event at 1 repeating the one at 0 is the same instant of the loop: once per loop.
  MakeAsset<AnimationClip>("Steps", R"({"m_Length": 1, "m_Events": [
      {"m_Time": 1, "m_Function": "Shoot"}, {"m_Time": 0.5, "m_Function": "Step"}, {"m_Time": 0, "m_Function": "Shoot"}]})");
  auto* controller = MakeAsset<AnimatorController>("Stepper", R"({
      "m_States": [{"m_Name": "Walk", "m_Clip": {"asset": "Steps"}, "m_Speed": 10}]})");
  // Kept in a variable because this animator lives on and has to be silenced before the second
  // half.
  Animator* looping = MakeAnimated(controller);
  Frames(1, 0.25f);  // 2.5 loops, from the entry at 0
  // Shoot falls on 0, 1 and 2, Step on 0.5, 1.5 and 2.5. An event exactly at the end of a frame's
  // span belongs to that frame.
  EXPECT_EQ(m_Journal,
            (std::vector<std::string>{"log:Shoot", "log:Step", "log:Shoot", "log:Step", "log:Shoot", "log:Step"}));
  Frames(1, 0.25f);  // to 5.0
  // From 2.5 to 5.0, Shoot falls on 3, 4 and 5 and Step on 3.5 and 4.5, which makes 3 + 3 and 3 +
  // 2. The events at 2.5 do not fire again.
  EXPECT_EQ(Count("log:Shoot"), 6);
  EXPECT_EQ(Count("log:Step"), 5);

  // Played once, the same clip fires its events at 0 and 1 one time each.
  looping->Get<EventLog>()->m_Journal = nullptr;
  m_Journal.clear();
  // The clip loops by default, as above; m_Loop 2 on the state makes it play once.
  auto* once = MakeAsset<AnimatorController>("Once", R"({
      "m_States": [{"m_Name": "Walk", "m_Clip": {"asset": "Steps"}, "m_Speed": 10, "m_Loop": 2}]})");
  MakeAnimated(once, "Once");
  // Enough time for 7.5 passes, so any event repeated after the end would show up in the journal.
  Frames(3, 0.25f);
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"log:Shoot", "log:Step", "log:Shoot"}));
}

TEST_F(AnimatorTest, AnEventReachesEveryComponentOfTheObjectWithTheOperation) {
  MakeAsset<AnimationClip>("Bang", R"({"m_Length": 1, "m_Events": [{"m_Time": 0.5, "m_Function": "Shoot"}]})");
  auto* controller =
      MakeAsset<AnimatorController>("Bang", R"({"m_States": [{"m_Name": "Fire", "m_Clip": {"asset": "Bang"}}]})");
  SceneObject* object = SceneObject::Create("Gun", &TestScene());
  for (const char* label : {"first", "second"}) {
    auto* log = object->AddComponent<EventLog>();
    log->m_Journal = &m_Journal;
    log->m_Label = label;
  }
  // Glow describes no operations, so the event has to pass over it without disturbing the others.
  object->AddComponent<Glow>();
  object->AddComponent<Animator>()->SetController(controller);
  // A child's receiver is not the animated object's.
  object->CreateChild("Child")->AddComponent<EventLog>()->m_Journal = &m_Journal;
  // The clip time goes from 0.3 to 0.6 and passes 0.5 once. The child's log keeps the default
  // label, so a stray call would appear as "log:Shoot".
  Frames(2, 0.3f);
  EXPECT_EQ(m_Journal, (std::vector<std::string>{"first:Shoot", "second:Shoot"}));
}

TEST_F(AnimatorTest, ASpeedParameterAtZeroStopsTheEventsAndTheAnimatorSleeps) {
  MakeAsset<AnimationClip>("Shot", R"({"m_Length": 1, "m_Events": [{"m_Time": 0.5, "m_Function": "Shoot"}]})");
  auto* controller = MakeAsset<AnimatorController>("Rate", R"({
      "m_Parameters": [{"m_Name": "FireRate"}],
      "m_States": [{"m_Name": "Fire", "m_Clip": {"asset": "Shot"}, "m_SpeedParameter": "FireRate"}]})");
  Animator* animator = MakeAnimated(controller);
  // FireRate has no default and starts at 0, so the clip stands still before its event at 0.5.
  Frames(120);
  EXPECT_EQ(Count("log:Shoot"), 0);
  EXPECT_TRUE(animator->IsSleeping());
  EXPECT_EQ(FrameListSize(), 0u);

  // Setting the parameter is all it takes to wake the animator: five loops a second for two
  // seconds give about ten shots.
  animator->SetFloat("FireRate", 5.0f);
  Frames(120);
  EXPECT_NEAR(Count("log:Shoot"), 10, 1);
  animator->SetFloat("FireRate", 0.0f);
  // Gives the animator a frame at rate 0 before the shots are counted as the baseline.
  Frames(1);
  const int shots = Count("log:Shoot");
  Frames(120);
  EXPECT_EQ(Count("log:Shoot"), shots);
  EXPECT_TRUE(animator->IsSleeping());
}

TEST_F(AnimatorTest, IdleAnimatorsLeaveTheFrameListUntilSomethingChanges) {
  auto* controller = MakeAsset<AnimatorController>("Idle", R"({
      "m_Parameters": [{"m_Name": "Go", "m_Type": 3}],
      "m_States": [{"m_Name": "Empty"}, {"m_Name": "Move", "m_Clip": {"asset": "Second"}}],
      "m_Transitions": [{"m_From": "Empty", "m_To": "Move", "m_Conditions": [{"m_Parameter": "Go"}]}]})");
  auto* still =
      MakeAsset<AnimatorController>("Still", R"({"m_States": [{"m_Name": "Frozen", "m_Clip": {"asset": "Second"}}]})");
  // Three ways to have nothing to do: a state without a clip waiting for a trigger, a clip at
  // speed 0, and a disabled component.
  Animator* waiting = MakeAnimated(controller, "Waiting");
  Animator* frozen = MakeAnimated(still, "Frozen");
  frozen->SetSpeed(0.0f);
  Animator* disabled = MakeAnimated(controller, "Disabled");
  disabled->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(FrameListSize(), 0u);
  EXPECT_TRUE(waiting->IsSleeping() && frozen->IsSleeping());

  waiting->SetTrigger("Go");
  Frames(2);
  EXPECT_EQ(waiting->CurrentStateName(), "Move");
  EXPECT_FALSE(waiting->IsSleeping());
  // The one entry is the animator now looping in Move; the other two must stay out of the list.
  EXPECT_EQ(FrameListSize(), 1u);
  frozen->SetSpeed(2.0f);
  Frames(1, 0.25f);
  // No clip time passed while it was frozen, so 0.25 s at speed 2 gives 0.5 from the start.
  EXPECT_NEAR(frozen->NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, BadBindingsAndNamesAreOneWarningEachAndNeverACrash) {
  // These faults are not load errors, or MakeAsset would fail the test: they show only against a
  // real object. Paths start below the animated object, so "Gun/Barrel" looks for a child named
  // Gun. Glow refuses the name _Missing, and no Light component is there.
  MakeAsset<AnimationClip>("Broken", R"({"m_Length": 1, "m_Tracks": [
      {"m_Path": "Gun/Barrel", "m_Keys": [[0, 0, 0, 0], [1, 1, 1, 1]]},
      {"m_Property": 5, "m_Component": "Glow", "m_Name": "_Missing", "m_Keys": [[0, 1]]},
      {"m_Property": 5, "m_Component": "Light", "m_Name": "_Intensity", "m_Keys": [[0, 1]]}],
      "m_Events": [{"m_Time": 0.5, "m_Function": "Reload"}]})");
  auto* controller = MakeAsset<AnimatorController>("Broken", R"({
      "m_Parameters": [{"m_Name": "Rate"}],
      "m_States": [{"m_Name": "A", "m_Clip": {"asset": "Broken"}}]})");
  Animator* animator = MakeAnimated(controller);
  animator->GetSceneObject().AddComponent<Glow>();
  // The faults are met again on every pass, so a warning that was not remembered would be logged
  // up to 100 times.
  for (int i = 0; i < 100; ++i) {
    animator->SetFloat("Missing", 1.0f);
    animator->SetInteger("Rate", 1);  // a float parameter
    Frames(1, 0.1f);
  }
  EXPECT_EQ(m_Log.Count("field \"m_Tracks[0].m_Path\": no child \"Gun/Barrel\""), 1u);
  EXPECT_EQ(m_Log.Count("field \"m_Tracks[1].m_Name\""), 1u);
  EXPECT_EQ(m_Log.Count("field \"m_Tracks[2].m_Component\""), 1u);
  EXPECT_EQ(m_Log.Count("has an operation \"Reload\""), 1u);
  EXPECT_EQ(m_Log.Count("no float parameter named \"Missing\""), 1u);
  EXPECT_EQ(m_Log.Count("no int parameter named \"Rate\""), 1u);
  // Four warnings from the clip and two from the parameter calls; a seventh of any kind would fail
  // here.
  EXPECT_EQ(m_Log.Count("Animator on \"Gun\""), 6u);
  // Ten seconds of a one-second clip come to about 10 loops, so the state went on playing despite
  // the faults.
  EXPECT_GT(animator->NormalizedTime(), 9.0f);
}

TEST_F(AnimatorTest, ControllerFaultsAreLoadErrorsNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each row has a single fault. Among them, a transition needs a condition or an exit time, one
  // from any state may not have an exit time, a bool cannot be tested with greater, a speed
  // parameter cannot be an int, and of two equal state names the second is blamed.
  const Case cases[] = {
      {R"({"m_States": [{"m_Name": "A", "m_Clip": {"asset": "NoSuchClip"}}]})", "\"m_States[0].m_Clip\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_From": "A", "m_To": "B", "m_HasExitTime": true}]})",
       "\"m_Transitions[0].m_To\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_From": "Z", "m_To": "A", "m_HasExitTime": true}]})",
       "\"m_Transitions[0].m_From\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_To": "A", "m_Conditions": [{"m_Parameter": "X"}]}]})",
       "\"m_Transitions[0].m_Conditions[0].m_Parameter\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_From": "A", "m_To": "A"}]})", "\"m_Transitions[0]\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_Transitions": [{"m_To": "A", "m_HasExitTime": true}]})",
       "\"m_Transitions[0].m_HasExitTime\""},
      {R"({"m_Parameters": [{"m_Name": "B", "m_Type": 2}], "m_States": [{"m_Name": "A"}],
          "m_Transitions": [{"m_To": "A", "m_Conditions": [{"m_Parameter": "B", "m_Mode": 0}]}]})",
       "\"m_Transitions[0].m_Conditions[0].m_Mode\""},
      {R"({"m_Parameters": [{"m_Name": "N", "m_Type": 1}], "m_States": [{"m_Name": "A", "m_SpeedParameter": "N"}]})",
       "\"m_States[0].m_SpeedParameter\""},
      {R"({"m_States": [{"m_Name": "A"}, {"m_Name": "A"}]})", "\"m_States[1].m_Name\""},
      {R"({"m_States": [{"m_Name": "A"}], "m_DefaultState": "Start"})", "\"m_DefaultState\""},
      {R"({"m_States": []})", "\"m_States\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    LoadIssues issues;
    const std::string name = "Faulty" + std::to_string(n++);
    AnimatorController* controller = MakeAsset<AnimatorController>(name, c.json, &issues);
    // Exactly one error: a fault must not set off further errors about the same controller.
    ASSERT_EQ(issues.Errors().size(), 1u) << c.json << "\n" << issues.Summary();
    EXPECT_NE(issues.Errors()[0].find(c.field), std::string::npos) << issues.Errors()[0];
    // What is left of the controller still plays.
    Animator* animator = MakeAnimated(controller, name);
    Frames(2);
    // A missing clip or an unknown default state still leaves A to be entered. With no states at
    // all the name is empty and running frames must do no harm.
    EXPECT_EQ(animator->CurrentStateName(), controller->m_States.empty() ? "" : "A");
  }
}

}  // namespace
