/*
 * Tests two modules that sit beside a track obstacle: one moves it, the other gives it a hat to
 * drop. Mover and the hat test load the obstacle from JSON; hits, touches and the finish event are
 * then sent by direct calls, with frames run in between where movement matters. Positions are read
 * before and after those frames, while hat drops are counted through the feedback player's OnPlay.
 */
#include <gtest/gtest.h>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/track/Interactable.h"
#include "game/track/ModuleDropHat.h"
#include "game/track/ModuleMovement.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using Game::ModuleDropHat;
using Game::ModuleMovement;
using RunnerGenerator::Interactable;

namespace {

class ModulesTest : public Testing::TrackFixture {
 protected:
  // An obstacle at (x, 0, 0), turned `yaw`, that takes hits and moves by one action.
  Interactable* Mover(const std::string& name, float x, const std::string& action, int startType = 0,
                      float yaw = 0.0f) {
    // $ACTION is put in as raw JSON, so `action` must be a complete object such as SWAY or
    // FORWARD. $START decides whether the move runs from the start (0) or waits for a hit (1).
    const std::string json = Fill(R"([{"name": "$N", "transform": {"position": [$X, 0, 0], "rotation": [0, $YAW, 0]},
      "components": [{"type": "Obstacle"}, {"type": "ModuleDamageable"},
                     {"type": "ModuleMovement", "m_StartType": $START, "m_ActionList": [$ACTION]}]}])",
                                  {{"N", name},
                                   {"X", std::to_string(x)},
                                   {"YAW", std::to_string(yaw)},
                                   {"START", std::to_string(startType)},
                                   {"ACTION", action}});
    EXPECT_EQ(Load(json), "");
    return Find<Interactable>(name.c_str());
  }
  // Returns a copy, so a position kept by a test does not follow the object afterwards.
  static Engine::Vector3 At(Interactable* object) { return object->GetTransform().Position(); }
  // Makes a new object at each call, on the layer and with the tag named "Player".
  Engine::BoxCollider* Squad() {
    Engine::SceneObject* squad = Engine::SceneObject::Create("Squad", &TestScene());
    squad->SetLayer(Engine::Layers::NameToLayer("Player"));
    squad->SetTag("Player");
    return squad->AddComponent<Engine::BoxCollider>();
  }
};

constexpr const char* SWAY = R"({"m_Action": 1, "m_VerticalSpeed": 3, "m_MaxVerticalPos": 3.5})";
constexpr const char* FORWARD = R"({"m_Action": 0, "m_ForwardSpeed": 3})";

TEST_F(ModulesTest, SwayMirrorsAcrossTheCentreLineAndStartsToTheLeftFromIt) {
  Interactable* right = Mover("Right", 0.5f, SWAY);
  Interactable* left = Mover("Left", -0.5f, SWAY);
  Interactable* centre = Mover("Centre", 0.0f, SWAY);
  Frames(30);
  // The two start as mirror images at 0.5 and -0.5 and have to stay so; the next check adds that
  // they move outwards.
  EXPECT_NEAR(At(right).x, -At(left).x, 1e-4f);
  EXPECT_GT(At(right).x, 0.5f);
  EXPECT_LT(At(centre).x, 0.0f);  // x = 0 counts as the left side
  for (Interactable* o : {right, left, centre}) {
    // Swaying may change x alone, hence the exact zeros.
    EXPECT_EQ(At(o).y, 0.0f);
    EXPECT_EQ(At(o).z, 0.0f);
    EXPECT_LE(std::fabs(At(o).x), 3.5f);
  }
}

TEST_F(ModulesTest, ForwardMoveFollowsTheObjectsOwnAxis) {
  Interactable* mover = Mover("Mover", 0.0f, FORWARD, 0, 90.0f);
  // A yaw of 90 degrees turns the forward axis from z to x. Sixty frames at speed 3 are expected
  // to cover 3 units, or 0.05 a frame, so the tolerance of 0.1 allows for two frames.
  Frames(60);
  EXPECT_NEAR(At(mover).x, 3.0f, 0.1f);
  EXPECT_NEAR(At(mover).z, 0.0f, 1e-4f);
}

TEST_F(ModulesTest, FinishStopsTheMovesAndADamageStartWaitsForItsFirstHit) {
  Interactable* mover = Mover("Mover", 0.0f, FORWARD);
  Interactable* waiter = Mover("Waiter", 2.0f, FORWARD, 1);
  Frames(10);
  EXPECT_GT(At(mover).z, 0.0f);
  EXPECT_EQ(At(waiter).z, 0.0f);
  Managers::EventManager::TriggerEvent(Managers::Events::OnFinish, nullptr);
  // Read with no frame after the event, so the mover has to stop at once and not one step later.
  const Engine::Vector3 stopped = At(mover);
  Frames(20);
  EXPECT_EQ(At(mover), stopped);
  EXPECT_FALSE(mover->m_ModuleMovement->m_isActive);
  // Never hit, the waiter had nothing to stop; its first hit starts it, a touch ends it.
  waiter->Damage(MakeBullet(1), {});
  Frames(10);
  // The finish event came before this hit and does not keep the waiter from starting.
  EXPECT_GT(At(waiter).z, 0.0f);
  waiter->OnInteraction(*Squad());
  // One frame passes before the position is read, which leaves room for a last step after the
  // touch.
  Frames(1);
  const Engine::Vector3 touched = At(waiter);
  Frames(20);
  EXPECT_EQ(At(waiter), touched);
}

// The hat sits in its container; the drop feedbacks play at the moment the drop type names.
TEST_F(ModulesTest, HatSitsInItsContainerAndDropsAtItsMoment) {
  struct Case {
    int dropType;
    bool use;
    // Running totals of plays, not plays per step, so the touch, the two hits and their checks
    // must keep this order.
    int afterTouch, afterHit, afterBreak;
  };
  // Type 0 drops at the touch and not again. Type 1 drops at each hit, the breaking one included,
  // which gives 0, 1, 2. Type 2 waits for the break. The last row repeats type 1 with the module
  // off and expects nothing.
  const Case cases[] = {{0, true, 1, 1, 1}, {1, true, 0, 1, 2}, {2, true, 0, 0, 1}, {1, false, 0, 0, 0}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "drop type " << c.dropType << (c.use ? "" : ", off"));
    const std::string name = "Hatted " + std::to_string(index++);
    // With a health of 2 and bullets of 1, the first hit leaves the target standing and the second
    // breaks it.
    ASSERT_EQ(Load(Fill(R"([{"name": "$N", "components": [
        {"type": "Obstacle"}, {"type": "ModuleDamageable", "m_HealhType": 1, "m_MaxHealth": 2},
        {"type": "ModuleDropHat", "m_UseModule": $USE, "m_DropType": $DROP, "m_RefHatObject": {"template": "Hat"},
         "m_HatObjectContainer": {"ref": "$N/Head"},
         "m_DropHatFeedbacks": {"ref": "$N/Drop", "component": "FeedbackPlayer"}}],
      "children": [{"name": "Head", "transform": {"position": [0, 2, 0]}},
                   {"name": "Drop", "components": [{"type": "FeedbackPlayer"},
                                                   {"type": "FeedbackSetActive", "m_Target": {"ref": "$N/Head"},
                                                    "m_Change": 1}]}]}])",
                        {{"N", name}, {"USE", c.use ? "true" : "false"}, {"DROP", std::to_string(c.dropType)}})),
              "");
    Interactable* target = Find<Interactable>(name.c_str());
    // The callback refers to this local, so the target's feedback must not play after this round.
    int plays = 0;
    Find<Engine::FeedbackPlayer>((name + "/Drop").c_str())->OnPlay().Add([&plays] { ++plays; });
    Frames(1);
    const Engine::SceneObject* hat = target->m_ModuleDropHat->Hat();
    if (c.use) {
      ASSERT_NE(hat, nullptr);
      EXPECT_EQ(hat->Parent(), TestScene().Find(name + "/Head"));
      // The position is relative to the container: Head stands 2 above the target and the hat adds
      // no offset of its own.
      EXPECT_EQ(hat->GetTransform().LocalPosition(), Engine::Vector3(0.0f));
    } else {
      EXPECT_EQ(hat, nullptr);
    }
    target->OnInteraction(*Squad());
    EXPECT_EQ(plays, c.afterTouch);
    Bullet* bullet = MakeBullet(1);
    target->Damage(bullet, {});
    EXPECT_EQ(plays, c.afterHit);
    target->Damage(bullet, {});
    EXPECT_EQ(target->m_State, Interactable::State::Broken);
    EXPECT_EQ(plays, c.afterBreak);
  }
}

}  // namespace
