/*
 * Plays the feedback kinds that move, turn, scale, switch and burst, and checks their targets
 * frame by frame. Most tests put the kinds on a player, play it and step in frames of 0.1 s; one
 * starts the tween routines directly on a component instead. Table tests build new objects for
 * each case and destroy them afterwards, so no pose or switch carries over. Reset is expected to
 * return a target to its state from before the first play, and a missing target to give a single
 * warning.
 */
#include <gmock/gmock.h>

#include "engine/feedback/FeedbackEnableComponent.h"
#include "engine/feedback/FeedbackParticlesPlay.h"
#include "engine/feedback/FeedbackSetActive.h"
#include "engine/feedback/FeedbackTweenPosition.h"
#include "engine/feedback/FeedbackTweenRotation.h"
#include "engine/feedback/FeedbackTweenScale.h"
#include "engine/render/ParticleBurst.h"
#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;
using Orvane::Testing::Near;

namespace {

// Has no behaviour of its own: it serves as a component to enable or disable, and as a host to
// start routines on.
class Flag : public Component {};

// q and -q describe the same rotation, hence the absolute value. For unit quaternions the dot
// product is the cosine of half the angle between them, so this limit accepts a difference of
// about 0.16 degrees.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

class FeedbackKindsTest : public FeedbackFixture {
 protected:
  SceneObject* MakeTarget(const std::string& name = "Target") { return SceneObject::Create(name, &TestScene()); }
};

// x follows from + (to - from) x curve(t), t = elapsed / duration, and ends on the end value.
TEST_F(FeedbackKindsTest, PositionTweenFollowsItsCurve) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    bool reversed;
    std::vector<float> xAtFrames;  // frames 0 (at play), 1, 2, ... 5 and one past the end
  };
  // In the ease row at t = 0.2, 3 x 0.04 - 2 x 0.008 = 0.104, which gives 1.04. In the punch row
  // each pair of keys has its own smooth step: t = 0.6 is a third of the way from 1.5 down to 1,
  // so 1.5 - 0.5 x 0.2593 = 1.3704, which gives 13.704.
  const Case cases[] = {
      {"linear", AnimationCurve::Linear(0, 0, 1, 1), false, {0, 2, 4, 6, 8, 10, 10}},
      // Flat tangents: the smooth step 3t^2 - 2t^3.
      {"ease", AnimationCurve::Flat({{0, 0}, {1, 1}}), false, {0, 1.04f, 3.52f, 6.48f, 8.96f, 10, 10}},
      // Overshoots past 10 and comes back.
      {"punch", AnimationCurve::Flat({{0, 0}, {0.4f, 1.5f}, {1, 1}}), false, {0, 7.5f, 15, 13.704f, 11.296f, 10, 10}},
      {"reverse", AnimationCurve::Linear(0, 0, 1, 1), true, {10, 8, 6, 4, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneObject* target = MakeTarget();
    FeedbackPlayer* player = MakePlayer();
    auto* tween = player->GetSceneObject().AddComponent<FeedbackTweenPosition>();
    tween->m_Target = target;
    tween->m_From = Vector3(0, 1, 0);
    tween->m_To = Vector3(10, 1, 0);
    tween->m_Duration = 0.5f;
    tween->m_Curve = c.curve;
    // Must come before the play. The reversed tween then starts on m_To and ends on m_From.
    if (c.reversed) player->Revert();
    player->PlayFeedbacks();
    for (size_t frame = 0; frame < c.xAtFrames.size(); ++frame) {
      // Frame 0 is read without stepping, because playing has to put the target on its start value
      // at once.
      if (frame > 0) Step(1);
      // The tolerance leaves room for the table's values being rounded to three decimals.
      EXPECT_NEAR(target->GetTransform().Position().x, c.xAtFrames[frame], 1e-3f) << c.name << " frame " << frame;
    }
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(tween->IsTweening());
    Destroy(target);
    Destroy(&player->GetSceneObject());
    Step(1);
  }
}

// Plays twice without a reset in between, because a relative tween that measured from the current
// pose would pass the first time and drift on the second.
TEST_F(FeedbackKindsTest, TweenModesAndReset) {
  struct Case {
    TweenMode mode;
    Vector3 firstEnd, secondEnd;
  };
  // Target rests at (1, 0, 0); m_From (0, 0, 0), m_To (0, 2, 0); two plays in a row.
  const Case cases[] = {
      {TweenMode::Absolute, {0, 2, 0}, {0, 2, 0}},
      {TweenMode::ToDestination, {0, 2, 0}, {0, 2, 0}},
      {TweenMode::Relative, {1, 2, 0}, {1, 2, 0}},  // from the rest pose each time: no drift
  };
  for (const Case& c : cases) {
    SceneObject* target = MakeTarget();
    // Set before the first play, since that is when the player initialises its feedbacks and the
    // rest pose is taken.
    target->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    FeedbackPlayer* player = MakePlayer();
    auto* tween = player->GetSceneObject().AddComponent<FeedbackTweenPosition>();
    tween->m_Target = target;
    tween->m_Space = TweenSpace::Local;
    tween->m_Mode = c.mode;
    tween->m_To = Vector3(0, 2, 0);
    tween->m_Duration = 0.2f;
    player->PlayFeedbacks();
    // The tween needs two frames; the third shows that the end value holds.
    Step(3);
    EXPECT_TRUE(Near(target->GetTransform().LocalPosition(), c.firstEnd)) << static_cast<int>(c.mode);
    // Starts from the end pose of the first play. Measured from there, the relative case would
    // reach (1, 4, 0) instead of (1, 2, 0).
    player->PlayFeedbacks();
    Step(3);
    EXPECT_TRUE(Near(target->GetTransform().LocalPosition(), c.secondEnd)) << static_cast<int>(c.mode);
    // Goes back to the pose from before the first play, not to the one the second play started
    // from.
    player->ResetFeedbacks();
    EXPECT_TRUE(Near(target->GetTransform().LocalPosition(), Vector3(1, 0, 0))) << static_cast<int>(c.mode);
    Destroy(target);
    Destroy(&player->GetSceneObject());
    Step(1);
  }
}

// Both tweens sit on one player and share a target, so this also shows that they run side by side
// without disturbing each other.
TEST_F(FeedbackKindsTest, RotationAndScaleTweens) {
  SceneObject* target = MakeTarget();
  FeedbackPlayer* player = MakePlayer();
  auto* spin = player->GetSceneObject().AddComponent<FeedbackTweenRotation>();
  spin->m_Target = target;
  spin->m_To = Vector3(0, 90, 0);
  spin->m_Curve = AnimationCurve::Linear(0, 0, 1, 1);
  spin->m_Duration = 0.4f;
  auto* grow = player->GetSceneObject().AddComponent<FeedbackTweenScale>();
  grow->m_Target = target;
  grow->m_To = Vector3(3, 3, 3);
  grow->m_Curve = AnimationCurve::Linear(0, 0, 1, 1);
  grow->m_Duration = 0.4f;
  player->PlayFeedbacks();
  // Two frames are 0.2 s of 0.4 s, the halfway point: 45 of 90 degrees, and a scale of 1 + (3 - 1)
  // x 0.5 = 2.
  Step(2);
  EXPECT_TRUE(SameRotation(target->GetTransform().Rotation(), Math::Euler(Vector3(0, 45, 0))));
  EXPECT_TRUE(Near(target->GetTransform().LocalScale(), Vector3(2, 2, 2)));
  // Five frames in all, one more than the tweens need, so the end values are also seen to hold.
  Step(3);
  EXPECT_TRUE(SameRotation(target->GetTransform().Rotation(), Math::Euler(Vector3(0, 90, 0))));
  EXPECT_TRUE(Near(target->GetTransform().LocalScale(), Vector3(3, 3, 3)));
}

// Code tweens anything with a setter: here a 2D value, as a rectangle's anchored position would be.
TEST_F(FeedbackKindsTest, TweenRoutineDrivesAnySetterAndEndsOnTheEndValue) {
  // Routines are started on a component, so the host object needs one.
  auto* host = MakeTarget("Host")->AddComponent<Flag>();
  std::vector<Vector2> values;
  // With game time stopped, the tween can only advance on unscaled time.
  Time::SetTimeScale(0.0f);
  // The duration is deliberately not a whole number of frames: t is 0, 0.4 and 0.8, and the third
  // frame would pass 1, so the end value is given instead. The setter captures the vector by
  // reference, so the vector must outlive the routine.
  const RoutineHandle handle =
      host->StartRoutine(Tween(Vector2(0, 0), Vector2(4, -4), 0.25f, AnimationCurve::Linear(0, 0, 1, 1),
                               TimeScaleMode::Unscaled, [&](const Vector2& v) { values.push_back(v); }));
  Step(5);
  EXPECT_FALSE(handle.IsRunning());
  // Fatal on a mismatch, because the lines below index into the vector.
  ASSERT_EQ(values.size(), 4u);  // at start, after 0.1 and 0.2 s, then the end
  EXPECT_NEAR(values[1].x, 1.6f, 1e-4f);
  EXPECT_NEAR(values[2].y, -3.2f, 1e-4f);
  // Compared exactly, since the last call must pass the end value itself.
  EXPECT_EQ(values.back(), Vector2(4, -4));

  // A transform tween ends when its object goes.
  SceneObject* target = MakeTarget();
  // Lasts 1 s, far longer than the frames stepped here, and its host stays alive, so only the loss
  // of the target can end it.
  const RoutineHandle moving =
      host->StartRoutine(TweenTransform(target, TransformProperty::Position, TweenSpace::World, Vector3(0), Vector3(1),
                                        1.0f, AnimationCurve(), TimeScaleMode::Unscaled));
  Step(1);
  Destroy(target);
  Step(2);
  EXPECT_FALSE(moving.IsRunning());
}

TEST_F(FeedbackKindsTest, SwitchingKindsAndTheirReset) {
  struct Case {
    SwitchChange change;
    bool reversed, initial, expected;
  };
  // Every row starts from the opposite of what it expects, so a switch that did nothing would
  // fail. Reversing turns Activate into Deactivate and the other way round.
  const Case cases[] = {
      {SwitchChange::Activate, false, false, true}, {SwitchChange::Deactivate, false, true, false},
      {SwitchChange::Toggle, false, true, false},   {SwitchChange::Toggle, false, false, true},
      {SwitchChange::Activate, true, true, false},  {SwitchChange::Deactivate, true, false, true},
  };
  for (const Case& c : cases) {
    SceneObject* target = MakeTarget();
    auto* flag = target->AddComponent<Flag>();
    // Both switches are set before the play, so that the first initialisation records them as the
    // state to return to.
    target->SetActive(c.initial);
    flag->SetEnabled(c.initial);
    FeedbackPlayer* player = MakePlayer();
    auto* setActive = player->GetSceneObject().AddComponent<FeedbackSetActive>();
    setActive->m_Target = target;
    setActive->m_Change = c.change;
    auto* enable = player->GetSceneObject().AddComponent<FeedbackEnableComponent>();
    enable->m_Target = flag;
    enable->m_Change = c.change;
    if (c.reversed) player->Revert();
    player->PlayFeedbacks();
    EXPECT_EQ(target->ActiveSelf(), c.expected) << static_cast<int>(c.change) << " reversed " << c.reversed;
    EXPECT_EQ(flag->IsEnabled(), c.expected) << static_cast<int>(c.change) << " reversed " << c.reversed;
    // Brings back the recorded state, which for Toggle differs from simply playing it in reverse
    // only in how it is found.
    player->ResetFeedbacks();
    EXPECT_EQ(target->ActiveSelf(), c.initial);
    EXPECT_EQ(flag->IsEnabled(), c.initial);
    Destroy(target);
    Destroy(&player->GetSceneObject());
    Step(1);
  }
}

TEST_F(FeedbackKindsTest, ParticlesBurstAtThePlayPositionOrTheirOwn) {
  SceneObject* sparks = MakeTarget("Sparks");
  sparks->GetTransform().SetPosition(Vector3(5, 0, 0));
  auto* burst = sparks->AddComponent<ParticleBurst>();
  burst->m_Count = 4;
  // A range from shortest to longest lifetime. The feedback reports the longest, 0.6 s, as its
  // duration.
  burst->m_Lifetime = Vector2(0.2f, 0.6f);
  FeedbackPlayer* player = MakePlayer();
  auto* play = player->GetSceneObject().AddComponent<FeedbackParticlesPlay>();
  play->m_Particles = burst;
  play->m_Offset = Vector3(0, 1, 0);
  EXPECT_NEAR(player->TotalDuration(), 0.6f, 1e-6f);

  // The play position (0, 0, 7) plus the offset gives (0, 1, 7); the burst's own place at x = 5 is
  // ignored. No frame passes before the check, so the particles have not moved.
  player->PlayFeedbacks(Vector3(0, 0, 7), 1.0f);
  ASSERT_EQ(burst->Particles().size(), 4u);
  EXPECT_TRUE(Near(burst->Particles()[0].position, Vector3(0, 1, 7)));
  play->m_Place = ParticlesPlace::BurstPosition;
  player->PlayFeedbacks(Vector3(0, 0, 7), 1.0f);
  // The second burst adds to the first instead of replacing it, so its particles start at index 4.
  // They appear at the burst's own position plus the offset, (5, 1, 0).
  ASSERT_EQ(burst->Particles().size(), 8u);
  EXPECT_TRUE(Near(burst->Particles()[4].position, Vector3(5, 1, 0)));
  // Stopping also removes the particles already in the air, without waiting for a frame.
  player->StopFeedbacks();
  EXPECT_TRUE(burst->Particles().empty());
}

TEST_F(FeedbackKindsTest, AMissingTargetWarnsOnceNamingObjectAndField) {
  SceneObject* gate = MakeTarget("Gate");
  // The player sits on a child so that the warnings have to give the full path, "Gate/Hit".
  auto* player = gate->CreateChild("Hit")->AddComponent<FeedbackPlayer>();
  auto* tween = player->GetSceneObject().AddComponent<FeedbackTweenScale>();
  // Only this feedback has a label. It is quoted after the type in the warning, and left out for
  // the others.
  tween->m_Label = "Punch";
  player->GetSceneObject().AddComponent<FeedbackSetActive>();
  player->GetSceneObject().AddComponent<FeedbackEnableComponent>();
  player->GetSceneObject().AddComponent<FeedbackParticlesPlay>();
  player->PlayFeedbacks();
  Step(3);
  // Initialising again must not make the feedbacks repeat warnings they have already given.
  player->Initialization();
  player->PlayFeedbacks();
  player->ResetFeedbacks();
  Step(3);
  EXPECT_EQ(m_Log.Count("FeedbackTweenScale \"Punch\" on \"Gate/Hit\": field \"m_Target\""), 1u);
  EXPECT_EQ(m_Log.Count("FeedbackSetActive on \"Gate/Hit\": field \"m_Target\""), 1u);
  EXPECT_EQ(m_Log.Count("FeedbackEnableComponent on \"Gate/Hit\": field \"m_Target\""), 1u);
  EXPECT_EQ(m_Log.Count("FeedbackParticlesPlay on \"Gate/Hit\": field \"m_Particles\""), 1u);
  // The total shows that nothing else was logged, such as a second complaint from the reset or
  // from later frames.
  EXPECT_EQ(m_Log.Lines().size(), 4u);
}

}  // namespace
