/*
 * Checks the timing settings that feedbacks share: delay, repeats, cooldown, direction, time scale
 * and intensity. Each test sets them on a probe, plays its player and compares the recorded runs
 * with times worked out by hand. Frames last 0.1 s, so the frame count since the play gives the
 * time of a run. Settings are made before the play that should use them, and that order matters
 * when a player is reused.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;
using Orvane::Testing::ProbeFeedback;

namespace {

using FeedbackTimingTest = FeedbackFixture;

TEST_F(FeedbackTimingTest, RunsStartAfterTheInitialDelayAndRepeatAfterEachRunAndGap) {
  struct Case {
    float delay, duration, gap;
    int repeats;
    std::vector<float> starts;
  };
  // In the second row each run takes 0.2 s plus a 0.1 s gap, so runs start 0.3 s apart. The last
  // row has runs of no length, which are spaced by the gap alone.
  const Case cases[] = {
      {0.3f, 0.2f, 0.0f, 0, {0.3f}},
      {0.0f, 0.2f, 0.1f, 2, {0.0f, 0.3f, 0.6f}},
      {0.2f, 0.3f, 0.0f, 1, {0.2f, 0.5f}},
      {0.0f, 0.0f, 0.2f, 2, {0.0f, 0.2f, 0.4f}},
  };
  for (const Case& c : cases) {
    FeedbackPlayer* player = MakePlayer();
    ProbeFeedback* probe = AddProbe(player, c.duration);
    probe->m_Timing.m_InitialDelay = c.delay;
    probe->m_Timing.m_NumberOfRepeats = c.repeats;
    probe->m_Timing.m_DelayBetweenRepeats = c.gap;
    // Repeats come on top of the first run, so there is one more run than there are gaps. The
    // second row gives 0.2 x 3 + 0.1 x 2 = 0.8 s.
    const float total = c.delay + c.duration * (c.repeats + 1) + c.gap * c.repeats;
    EXPECT_NEAR(player->TotalDuration(), total, 1e-5f);

    const int64_t played = Now();
    player->PlayFeedbacks();
    const int framesToEnd = static_cast<int>(std::lround(total / DT));
    // A total of zero would otherwise step a negative number of frames; such a play has to be over
    // at once.
    if (framesToEnd > 0) {
      Step(framesToEnd - 1);
      EXPECT_TRUE(player->IsPlaying()) << "delay " << c.delay << " repeats " << c.repeats;
      Step(1);
    }
    EXPECT_FALSE(player->IsPlaying()) << "delay " << c.delay << " repeats " << c.repeats;
    // Extra frames after the end would reveal a repeat too many.
    Step(5);
    EXPECT_THAT(RunTimes(*probe, played), Orvane::Testing::ElementsNear(c.starts))
        << "delay " << c.delay << " repeats " << c.repeats;
    Destroy(&player->GetSceneObject());
    Step(1);
  }
}

TEST_F(FeedbackTimingTest, CooldownIgnoresPlaysUntilItHasPassed) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* probe = AddProbe(player);
  probe->m_Timing.m_Cooldown = 0.5f;
  player->PlayFeedbacks();
  // At 0.3 s the cooldown of 0.5 s is still running, so the next play is dropped.
  Step(3);
  EXPECT_TRUE(probe->InCooldown());
  player->PlayFeedbacks();
  EXPECT_EQ(probe->m_RunFrames.size(), 1u);
  // At 0.6 s the cooldown is over. Had the dropped play restarted it, it would have lasted until
  // 0.8 s.
  Step(3);
  EXPECT_FALSE(probe->InCooldown());
  player->PlayFeedbacks();
  EXPECT_EQ(probe->m_RunFrames.size(), 2u);
}

TEST_F(FeedbackTimingTest, RepeatingForeverRunsUntilStopped) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* probe = AddProbe(player, 0.1f);
  probe->m_Timing.m_RepeatForever = true;
  probe->m_Timing.m_DelayBetweenRepeats = 0.1f;
  // A list that never ends reports an infinite duration, so callers cannot turn it into a number
  // of frames.
  EXPECT_TRUE(std::isinf(player->TotalDuration()));
  player->PlayFeedbacks();
  // Runs start on frames 0, 2, 4 and so on up to 20, and the one on the last frame counts too,
  // which makes 11.
  Step(20);
  EXPECT_EQ(probe->m_RunFrames.size(), 11u);  // one every 0.2 s, from 0
  EXPECT_TRUE(player->IsPlaying());
  player->StopFeedbacks();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(probe->IsPlaying());
  EXPECT_EQ(probe->m_Stops, 1);
  // Shows that stopping also cancels the repeat that was waiting.
  Step(5);
  EXPECT_EQ(probe->m_RunFrames.size(), 11u);
}

TEST_F(FeedbackTimingTest, DirectionFollowsThePlayerOrItsOwnSetting) {
  struct Case {
    FeedbackPlayerDirection player;
    FeedbackDirection feedback;
    bool reversed;
  };
  // Normal and Reverse are each paired with the player direction they disagree with, so a feedback
  // that merely followed its player would fail.
  const Case cases[] = {
      {FeedbackPlayerDirection::TopToBottom, FeedbackDirection::FollowPlayer, false},
      {FeedbackPlayerDirection::BottomToTop, FeedbackDirection::FollowPlayer, true},
      {FeedbackPlayerDirection::BottomToTop, FeedbackDirection::Normal, false},
      {FeedbackPlayerDirection::TopToBottom, FeedbackDirection::Reverse, true},
      {FeedbackPlayerDirection::TopToBottom, FeedbackDirection::OppositeToPlayer, true},
      {FeedbackPlayerDirection::BottomToTop, FeedbackDirection::OppositeToPlayer, false},
  };
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* probe = AddProbe(player);
  // One player and one probe serve all rows, so the direction has to be worked out again on every
  // play.
  for (const Case& c : cases) {
    player->SetDirection(c.player);
    probe->m_Timing.m_PlayDirection = c.feedback;
    player->PlayFeedbacks();
    EXPECT_EQ(probe->m_LastReversed, c.reversed) << static_cast<int>(c.player) << "/" << static_cast<int>(c.feedback);
    // The final normalised time is where the feedback should end up: 0 when reversed, otherwise 1.
    EXPECT_EQ(probe->m_LastFinalTime, c.reversed ? 0.0f : 1.0f);
  }
}

TEST_F(FeedbackTimingTest, ReversedPlayerGoesBottomToTop) {
  std::vector<std::string> order;
  FeedbackPlayer* player = MakePlayer();
  // The probes all write to one list, which must outlive their plays. They have no duration or
  // delay, so all of them run inside the play call and no frame is needed.
  for (const char* label : {"a", "b", "c"}) AddProbe(player, 0.0f, label)->m_Order = &order;
  player->Revert();
  player->PlayFeedbacks();
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(FeedbackTimingTest, UnscaledFeedbacksRunWhileTheGameIsPaused) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* unscaled = AddProbe(player, 0.2f);
  unscaled->m_Timing.m_TimeScale = TimeScaleMode::Unscaled;
  unscaled->m_Timing.m_InitialDelay = 0.3f;
  unscaled->m_Timing.m_Cooldown = 0.4f;
  ProbeFeedback* scaled = AddProbe(player, 0.2f);
  scaled->m_Timing.m_InitialDelay = 0.3f;
  // Stopped before the play, so the scaled probe's delay makes no progress while the unscaled one
  // counts real time.
  Time::SetTimeScale(0.0f);
  const int64_t played = Now();
  player->PlayFeedbacks();
  Step(3);
  EXPECT_THAT(RunTimes(*unscaled, played), Orvane::Testing::ElementsNear(std::vector<float>{0.3f}));
  // The feedback's delta follows its own time mode, so it is a full frame even though game time
  // stands still.
  EXPECT_EQ(unscaled->FeedbackDeltaTime(), DT);
  // At 0.5 s the unscaled run, 0.3 s of delay plus 0.2 s, has ended. The 0.4 s cooldown is over as
  // well, so it counts from the play and not from the delayed run, which would have kept it going
  // until 0.7 s.
  Step(2);
  EXPECT_FALSE(unscaled->IsPlaying());
  EXPECT_FALSE(unscaled->InCooldown());  // the cooldown ran on real time too
  EXPECT_TRUE(scaled->m_RunFrames.empty());
  // The scaled probe is still waiting, and that alone keeps the player playing.
  EXPECT_TRUE(player->IsPlaying());
  Time::SetTimeScale(1.0f);
  // Three frames at normal speed make up its whole 0.3 s delay.
  Step(3);
  EXPECT_EQ(scaled->m_RunFrames.size(), 1u);
}

TEST_F(FeedbackTimingTest, IntensityFollowsConstantFlagAndMultiplier) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* scaled = AddProbe(player);
  scaled->m_Timing.m_IntensityMultiplier = 1.5f;
  ProbeFeedback* constant = AddProbe(player);
  constant->m_Timing.m_ConstantIntensity = true;
  constant->m_Timing.m_IntensityMultiplier = 1.5f;
  ProbeFeedback* inactive = AddProbe(player);
  inactive->m_Active = false;
  // The first probe gets 2.0 x 1.5 = 3.0. The constant one ignores the 2.0 and takes 1 x 1.5 =
  // 1.5, so its multiplier still applies. The inactive one is skipped entirely.
  player->PlayFeedbacks(Vector3(0.0f), 2.0f);
  EXPECT_EQ(scaled->m_Intensities, std::vector<float>{3.0f});
  EXPECT_EQ(constant->m_Intensities, std::vector<float>{1.5f});
  EXPECT_TRUE(inactive->m_RunFrames.empty());
}

}  // namespace
