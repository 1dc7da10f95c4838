/*
 * Loads scenes from the feedback fixtures and checks that their feedback lists arrive complete and
 * play. The fixture registers the two local components first, so the loader can create them by
 * name. The first test follows the Door scene from load through a button press in frames of 0.1 s;
 * the second loads a broken scene and reads the errors from the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/feedback/FeedbackEnableComponent.h"
#include "engine/feedback/FeedbackTweenPosition.h"
#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;
using Orvane::Testing::Near;

namespace {

// Has no fields or behaviour: it only gives the scene a component whose enabled state a feedback
// can change.
class Lamp : public Component {
 public:
  static void Describe(Schema<Lamp>&) {}
};

// Game code holds a feedback list as a reference to its player.
class Pusher : public Component {
 public:
  Ref<FeedbackPlayer> m_OnPress;
  static void Describe(Schema<Pusher>& s) { s.Field("m_OnPress", &Pusher::m_OnPress); }
  // The reference must be set, as it is followed without a check; in the scene it comes from the
  // loaded data.
  void Press() { m_OnPress->PlayFeedbacks(); }
};

class FeedbackSceneTest : public FeedbackFixture {
 protected:
  FeedbackSceneTest() {
    RegisterComponent<Lamp>("Lamp");
    RegisterComponent<Pusher>("Pusher");
  }
};

TEST_F(FeedbackSceneTest, AuthoredListLoadsAndPlaysThroughAReference) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("Door");
  ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
  SceneObject* door = scene->Find("Door");
  SceneObject* light = scene->Find("Door/Light");
  auto* pusher = scene->Find("Button")->Get<Pusher>();
  auto* player = scene->Find("Door/Feedbacks")->Get<FeedbackPlayer>();
  ASSERT_EQ(pusher->m_OnPress.Get(), player);
  auto* lift = scene->Find("Door/Feedbacks")->Get<FeedbackTweenPosition>();
  EXPECT_EQ(lift->m_Label, "Lift");
  EXPECT_EQ(lift->m_Timing.m_TimeScale, TimeScaleMode::Unscaled);
  EXPECT_EQ(lift->m_Target.Get(), door);
  // Set-active and enable at 0; after the 0.2 s pause the lift waits 0.1 s and runs 0.3 s.
  EXPECT_NEAR(player->TotalDuration(), 0.6f, 1e-5f);

  // Gives the loaded objects their first frame, so that they have started before the button is
  // pressed.
  Step(1);
  pusher->Press();
  // No frame has passed since the press, so feedbacks at time 0 must act within PlayFeedbacks
  // itself.
  EXPECT_TRUE(light->ActiveSelf());
  EXPECT_FALSE(light->Get<Lamp>()->IsEnabled());
  // 0.3 s covers the 0.2 s pause and the 0.1 s delay, so the door is just about to move.
  Step(3);
  EXPECT_TRUE(Near(door->GetTransform().Position(), Vector3(0, 0, 0)));
  // 0.2 s into a move of 0.3 s is two thirds of the way: y is 2 of 3.
  Step(2);
  EXPECT_TRUE(Near(door->GetTransform().Position(), Vector3(0, 2, 0)));
  EXPECT_TRUE(player->IsPlaying());
  Step(1);
  EXPECT_TRUE(Near(door->GetTransform().Position(), Vector3(0, 3, 0)));
  EXPECT_FALSE(player->IsPlaying());

  // Played on enable, at its first start.
  EXPECT_NEAR(scene->Find("Spinner")->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

  // A feedback without its target and a list without feedbacks: one warning each, at start.
  EXPECT_EQ(m_Log.Count("FeedbackTweenScale \"Punch\" on \"Unset\": field \"m_Target\": no target object"), 1u);
  EXPECT_EQ(m_Log.Count("FeedbackPlayer on \"Lonely\": field \"components\": no feedbacks"), 1u);
  // Playing both again must add no line to the log, which still holds just the two warnings from
  // the start.
  scene->Find("Unset")->Get<FeedbackPlayer>()->PlayFeedbacks();
  scene->Find("Lonely")->Get<FeedbackPlayer>()->PlayFeedbacks();
  Step(3);
  EXPECT_EQ(m_Log.Lines().size(), 2u);
}

TEST_F(FeedbackSceneTest, BrokenListDataIsALoadErrorNamingFileObjectAndField) {
  // A scene with errors gives null instead of a partly loaded scene.
  EXPECT_EQ(m_Runtime->Scenes().LoadSceneNow("BrokenFeedback"), nullptr);
  std::string all;
  // Joined into one text, so the search does not depend on the order of the lines. Both fragments
  // come from one load, which shows that loading goes on past the first error.
  for (const auto& line : m_Log.Lines()) all += line + "\n";
  for (const char* fragment : {"scenes/BrokenFeedback.json: object \"Feedbacks\": field "
                               "\"FeedbackSetActive.m_Target\": broken reference: no object at "
                               "\"Nowhere\"",
                               "scenes/BrokenFeedback.json: object \"Feedbacks\": field "
                               "\"FeedbackPause.m_PauseDuration\": -1 is below the least allowed value 0; 0 is used "
                               "instead"})
    EXPECT_NE(all.find(fragment), std::string::npos) << fragment << "\n" << all;
}

}  // namespace
