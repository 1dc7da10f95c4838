/*
 * Checks how a player runs its list as a whole: when each feedback starts, when the play counts as
 * finished and what cuts it short. Probe feedbacks record the frames they run on and the calls
 * they receive, and the tests compare those records with the player's own state and events. List
 * order is the order in which components are added, so a pause affects only what is added after
 * it. Completion is reported only for a play that reaches its end.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/feedback/FeedbackPause.h"
#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;
using Orvane::Testing::ProbeFeedback;

namespace {

using FeedbackPlayerTest = FeedbackFixture;

// Two feedbacks, a pause of 0.3 s, one more: the first stretch lasts 0.6 s (0.1 delay + 0.5),
// so a plain pause starts the last feedback at 0.3 s and a holding one at 0.6 + 0.3 s.
TEST_F(FeedbackPlayerTest, PausesHoldBackTheFeedbacksAfterThem) {
  struct Case {
    bool holding;
    float lastStart, total;
  };
  // The last feedback runs 0.4 s, so the totals are 0.3 + 0.4 = 0.7 and 0.9 + 0.4 = 1.3.
  for (const Case& c : {Case{false, 0.3f, 0.7f}, Case{true, 0.9f, 1.3f}}) {
    FeedbackPlayer* player = MakePlayer();
    ProbeFeedback* first = AddProbe(player, 0.5f);
    first->m_Timing.m_InitialDelay = 0.1f;
    // Runs at 0 and at 0.2 + 0.1 = 0.3 s and ends at 0.5 s, before the first one does, so it is
    // the first that decides how long a holding pause waits.
    ProbeFeedback* second = AddProbe(player, 0.2f);
    second->m_Timing.m_NumberOfRepeats = 1;
    second->m_Timing.m_DelayBetweenRepeats = 0.1f;
    auto* pause = player->GetSceneObject().AddComponent<FeedbackPause>();
    pause->m_PauseDuration = 0.3f;
    pause->m_HoldUntilPreviousEnd = c.holding;
    ProbeFeedback* last = AddProbe(player, 0.4f);
    EXPECT_NEAR(player->TotalDuration(), c.total, 1e-5f);

    int completions = 0;
    player->OnComplete().Add([&] { ++completions; });
    const int64_t played = Now();
    player->PlayFeedbacks();
    // Rounded rather than cut off, since a float division may land just below the whole number and
    // lose a frame.
    const int frames = static_cast<int>(std::lround(c.total / DT));
    // Stops one frame short, so that finishing too early is caught as well as finishing too late.
    Step(frames - 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(completions, 0);
    Step(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(RunTimes(*last, played), Orvane::Testing::ElementsNear(std::vector<float>{c.lastStart}));
    EXPECT_THAT(RunTimes(*second, played), Orvane::Testing::ElementsNear(std::vector<float>{0.0f, 0.3f}));
    Destroy(&player->GetSceneObject());
    Step(1);
  }
}

TEST_F(FeedbackPlayerTest, IsPlayingAcrossPlayStopAndReset) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* a = AddProbe(player, 0.5f);
  ProbeFeedback* b = AddProbe(player, 0.2f);
  int plays = 0, completions = 0;
  player->OnPlay().Add([&] { ++plays; });
  player->OnComplete().Add([&] { ++completions; });
  EXPECT_FALSE(player->IsPlaying());

  player->PlayFeedbacks();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(a->m_Initializations, 1);  // initialised once, on first use
  // At 0.3 s b has ended and a has not; the player keeps playing until its longest feedback is
  // done.
  Step(3);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  player->StopFeedbacks();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(a->IsPlaying());
  // The expected total is 2 although b had already finished by itself.
  EXPECT_EQ(a->m_Stops + b->m_Stops, 2);

  player->PlayFeedbacks();
  Step(2);
  // Resetting in the middle of a play also ends it.
  player->ResetFeedbacks();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->m_Resets, 1);
  EXPECT_EQ(b->m_Resets, 1);

  player->PlayFeedbacks();
  Step(5);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(completions, 1);  // stopped and reset plays do not complete
  EXPECT_EQ(a->m_RunFrames.size(), 3u);
  EXPECT_EQ(a->m_Initializations, 1);
}

TEST_F(FeedbackPlayerTest, DisablingThePlayerAbandonsThePlay) {
  FeedbackPlayer* player = MakePlayer();
  ProbeFeedback* a = AddProbe(player, 0.2f);
  auto* pause = player->GetSceneObject().AddComponent<FeedbackPause>();
  pause->m_PauseDuration = 0.2f;
  ProbeFeedback* b = AddProbe(player);
  player->PlayFeedbacks();
  Step(1);
  // Happens at 0.1 s, while the pause still holds b back. Disabling ends the play without calling
  // the feedbacks' stop hook, which is why no stop is counted.
  player->GetSceneObject().SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->m_Stops, 0);
  player->GetSceneObject().SetActive(true);
  // Long enough for the pause to have run out, so b would have run if enabling had resumed the old
  // play.
  Step(5);
  EXPECT_TRUE(b->m_RunFrames.empty());
  player->PlayFeedbacks();  // and it plays again from the top
  Step(3);
  EXPECT_EQ(b->m_RunFrames.size(), 1u);
}

TEST_F(FeedbackPlayerTest, PlayOnEnableWaitsForStartThenPlaysOnEachEnable) {
  SceneObject* object = SceneObject::Create("Feedbacks", &TestScene());
  // Switched off first, so that the flag and the probe are in place before the player is enabled
  // for the first time.
  object->SetActive(false);
  auto* player = object->AddComponent<FeedbackPlayer>();
  player->m_PlayOnEnable = true;
  ProbeFeedback* probe = AddProbe(player);
  object->SetActive(true);
  EXPECT_TRUE(probe->m_RunFrames.empty());  // not before the list's first start
  Step(1);
  EXPECT_EQ(probe->m_RunFrames.size(), 1u);
  // Once the first start has passed, enabling plays immediately, with no frame in between.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(probe->m_RunFrames.size(), 2u);
}

// Neither the second play nor the frames after it may repeat the warning, and the play must not be
// left running.
TEST_F(FeedbackPlayerTest, AnEmptyListWarnsOnceAndPlaysNothing) {
  SceneObject* gate = SceneObject::Create("Gate", &TestScene());
  auto* player = gate->CreateChild("Hit")->AddComponent<FeedbackPlayer>();
  player->PlayFeedbacks();
  player->PlayFeedbacks();
  Step(2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->TotalDuration(), 0.0f);
  EXPECT_EQ(m_Log.Count("FeedbackPlayer on \"Gate/Hit\": field \"components\": no feedbacks"), 1u);
}

}  // namespace
