/*
 * Puts the same kinds of fault, such as missing references, modules and gates, through two routes.
 * Objects from scene JSON go through Load, which has to refuse them with one line naming the
 * object and the field. Objects put together with AddComponent skip that check, so there the tests
 * run frames, hit and break them, and then account for every line in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/gates/ObstacleGateLock.h"
#include "game/track/obstacles/ObstacleEnemy.h"
#include "tests/game/support/TrackFixture.h"

using namespace Orvane;
using RunnerGenerator::Interactable;

namespace {

class SceneDataTest : public Testing::TrackFixture {};

// Faulty track objects in a scene file are load errors that name the object and the field.
TEST_F(SceneDataTest, FaultyTrackObjectsAreLoadErrorsNamingObjectAndField) {
  struct Case {
    const char* what;
    const char* objects;
    // The object's path as the message quotes it, so a nested one includes its parent, as in
    // "Frame/Lock".
    const char* object;
    const char* field;
  };
  // Each row has a single fault, because the loop below accepts one line of error. The three enemy
  // rows leave out one needed part each and supply the other two.
  const Case cases[] = {
      {"a module's feedback list that is not there",
       R"([{"name": "Block", "components": [{"type": "Obstacle"},
           {"type": "ModuleDamageable", "m_DamageFeedbacks": {"ref": "Block/Hit", "component": "FeedbackPlayer"}}]}])",
       "Block", "m_DamageFeedbacks"},
      {"a lock reference to an object without a lock",
       R"([{"name": "Gate", "components": [{"type": "Gate",
           "m_LockObstacle": {"ref": "Gate/Frame", "component": "ObstacleGateLock"}}], "children": [{"name": "Frame"}]}])",
       "Gate", "m_LockObstacle"},
      {"an enemy without its animator",
       R"([{"name": "Enemy", "components": [{"type": "ObstacleEnemy",
           "m_Renderer": {"ref": "Enemy", "component": "MeshRenderer"}}, {"type": "MeshRenderer"},
           {"type": "ModuleDamageable"}]}])",
       "Enemy", "m_Animator"},
      {"an enemy without its bar's renderer",
       R"([{"name": "Enemy", "components": [{"type": "ObstacleEnemy",
           "m_Animator": {"ref": "Enemy", "component": "Animator"}}, {"type": "Animator"},
           {"type": "ModuleDamageable"}]}])",
       "Enemy", "m_Renderer"},
      {"an enemy without a damageable module",
       R"([{"name": "Enemy", "components": [{"type": "ObstacleEnemy",
           "m_Animator": {"ref": "Enemy", "component": "Animator"},
           "m_Renderer": {"ref": "Enemy", "component": "MeshRenderer"}}, {"type": "Animator"}, {"type": "MeshRenderer"}]}])",
       "Enemy", "m_ModuleDamageable"},
      {"a lock under no gate",
       R"([{"name": "Frame", "children": [{"name": "Lock", "components": [{"type": "ObstacleGateLock"}]}]}])",
       "Frame/Lock", "m_Gate"},
      {"a hat with nowhere to sit",
       R"([{"name": "Enemy", "components": [{"type": "ModuleDropHat", "m_RefHatObject": {"template": "Hat"}}]}])",
       "Enemy", "m_HatObjectContainer"},
      {"a hat template that does not exist",
       R"([{"name": "Enemy", "components": [{"type": "ModuleDropHat", "m_RefHatObject": {"template": "NoSuchHat"}}]}])",
       "Enemy", "m_RefHatObject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A failed load returns before the hooks are run, so these objects never get that far.
    const std::string errors = Load(c.objects);
    EXPECT_NE(errors.find("test.json: object \"" + std::string(c.object) + "\""), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.field), std::string::npos) << errors;
    // Load separates errors with line breaks, so none at all means the fault was reported once,
    // without follow-up complaints.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 0) << "one line: " << errors;
  }
}

// Made in code, where no load checks them, the same faults are one warning or nothing; the
// objects still take hits and break.
TEST_F(SceneDataTest, FaultyObjectsMadeInCodeWarnOnceAndStillWork) {
  Engine::SceneObject* lockObject = Engine::SceneObject::Create("Loose Lock", &TestScene());
  auto* lock = lockObject->AddComponent<RunnerGenerator::ObstacleGateLock>();
  lockObject->AddComponent<Game::ModuleDamageable>()->m_HealhType = Game::ModuleDamageable::HealthType::Health;
  // A single plate, which the list checked after the first frame has to hold.
  lock->m_Plates = {Engine::Ref<Engine::SceneObject>(lockObject->CreateChild("Plate"))};
  Engine::SceneObject* enemyObject = Engine::SceneObject::Create("Bare Enemy", &TestScene());
  // The enemy gets no animator, renderer or damageable module, and unlike the lock it is expected
  // to say nothing about it.
  auto* enemy = enemyObject->AddComponent<RunnerGenerator::ObstacleEnemy>();
  // The warning and the plate list are looked for only after a frame has run.
  Frames(1);
  EXPECT_EQ(m_Log.Count("Loose Lock: ObstacleGateLock: m_Gate:"), 1u);
  EXPECT_EQ(lock->tempList.size(), 1u);
  Bullet* bullet = MakeBullet(60);
  // The casts give both pointers one type, which a braced list in a range-for needs.
  for (Interactable* target : {static_cast<Interactable*>(lock), static_cast<Interactable*>(enemy)}) {
    target->Damage(bullet, {});
    target->Damage(bullet, {});
    // Called even if the hits have already broken the target. The log check below allows one break
    // line for each target, so a repeated break must stay silent.
    target->Break();
    // Runs the broken objects for two more frames, so anything they log after breaking is counted
    // below as well.
    Frames(2);
    EXPECT_EQ(target->m_State, Interactable::State::Broken);
  }
  // The lock's warning is all there is to say besides the breaks.
  EXPECT_EQ(m_Log.Count("break "), 2u);
  // One warning from the lock and two breaks make three; a line from anywhere else fails the test
  // and is printed.
  EXPECT_EQ(m_Log.Lines().size(), 3u) << ::testing::PrintToString(m_Log.Lines());
}

}  // namespace
