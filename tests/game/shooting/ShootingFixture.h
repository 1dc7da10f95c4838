/*
 * Puts together a small shooting level in a test scene and gives tests short ways to drive and
 * inspect it. The constructor makes the managers, the weapon-change recorder and a filled bullet
 * pool; the runner and its shooter controller exist after MakeRunner, and the stage helpers depend
 * on them. Tests set state and damage directly, advance time in fixed frames with Step or
 * StepSeconds, then read the probes, the pool or the controller.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/Template.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/physics/Pooler.h"
#include "game/runner/Runner.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/IDamageable.h"
#include "game/shooting/RunnerShooterController.h"
#include "tests/game/support/GameFixture.h"

namespace Orvane::Testing {

// Takes hits and remembers them.
class DamageProbe : public Engine::Component, public Game::IDamageable {
 public:
  // One entry per Damage call, in order, so the size is the number of hits and repeated hits stay
  // visible.
  std::vector<float> m_Hits;
  Engine::Component* Object() override { return this; }
  // Copies the value at the moment of the hit, since a pooled bullet can be reused with another
  // value later. A null bullet is recorded as -1.
  void Damage(Bullet* bullet, const Engine::Vector3&) override { m_Hits.push_back(bullet ? bullet->m_Value : -1.0f); }
};

// Remembers the weapons announced by "OnChangeWeapon".
class ChangeRecorder : public Engine::Component {
 public:
  // In order of announcement, including the weapon announced at the start, so a first evolution is
  // the second entry.
  std::vector<Engine::Component*> m_Weapons;
  void OnEnable() override {
    Managers::EventManager::StartListening(Managers::Events::OnChangeWeapon,
                                           Managers::EventListener::Bind(this, &ChangeRecorder::On));
  }
  void OnDisable() override {
    // Built from the same object and method as in OnEnable, so that it names the same
    // subscription.
    Managers::EventManager::StopListening(Managers::Events::OnChangeWeapon,
                                          Managers::EventListener::Bind(this, &ChangeRecorder::On));
  }
  void On(const Managers::EventParams* params) {
    m_Weapons.push_back(Managers::GetObjectParam<Engine::Component>(params, Managers::EventKeys::Shooter));
  }
};

// A level's managers and bullet pool in a test scene, with the game's Runner template (its
// shooter controller and its three weapon stages) put in on demand.
class ShootingFixture : public GameFixture {
 protected:
  static constexpr float DT = 0.0166667f;
  static constexpr int POOL_SIZE = 512;

  ShootingFixture() {
    Engine::SceneObject* managers = Engine::SceneObject::Create("Managers", &TestScene());
    // Added before the ChangeRecorder, whose OnEnable registers with the event manager.
    managers->AddComponent<Managers::EventManager>();
    gm = managers->AddComponent<Managers::GameManager>();
    gm->m_IsGameReady = false;  // no level loop: the tests set the state
    level = managers->AddComponent<Managers::LevelManager>();
    recorder = managers->AddComponent<ChangeRecorder>();
    pool = Engine::SceneObject::Create("Pool", &TestScene());
    level->m_PoolObjectsContainer = pool;
    pooler = Engine::SceneObject::Create("Pooler", &TestScene())->AddComponent<Managers::Pooler>();
    // The entry must be in place before FillPools. It is pool 0, the index that ActiveBullets and
    // the tests use.
    pooler->m_Pools.push_back({{}, Template("Bullet"), POOL_SIZE, 0});
    pooler->FillPools();
    root = Engine::SceneObject::Create("Level", &TestScene());
  }

  static Engine::TemplateRef Template(std::string_view name) {
    Engine::TemplateRef ref;
    ref.m_Template = Engine::TemplateLibrary::Get().Find(name);
    // An unknown name fails the test here but still returns the empty reference, so the caller
    // carries on.
    EXPECT_TRUE(ref) << name;
    return ref;
  }

  // The game's runner, standing at the origin, its weapon out.
  void MakeRunner() {
    Engine::LoadIssues issues;
    // A straight track along +z from 0 to 300 with the Runner template as its child; the override
    // points the runner's SplineFollower at this track's spline.
    Engine::SceneObject* built = BuildText(R"({"name": "Track", "components": [
        {"type": "Spline", "m_Points": [[0, 0, 0], [0, 0, 100], [0, 0, 200], [0, 0, 300]]}],
      "children": [{"template": "Runner", "name": "Runner",
                    "overrides": {"SplineFollower": {"m_Spline": {"ref": "Track", "component": "Spline"}}}}]})",
                                           issues);
    // A failed ASSERT leaves only MakeRunner, not the test that called it; shooter is then still
    // null.
    ASSERT_NE(built, nullptr) << issues.Summary() << LogText();
    runner = built->GetTransform().Find("Runner")->GetSceneObject().Get<RunnerGenerator::Runner>();
    level->m_Runner = runner;
    shooter = runner->m_RunnerShooterController.Get();
    ASSERT_NE(shooter, nullptr);
    Step(2);
  }

  std::string LogText() const {
    std::string text;
    for (const auto& line : m_Log.Lines()) text += line + "\n";
    return text;
  }
  void Step(int frames) { Frames(frames, DT); }
  // Rounds to the nearest frame: 0.5 s / DT is about 29.9999, which the cast alone would cut to 29
  // instead of 30.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / DT + 0.5f)); }
  void SetState(Managers::GameManager::State state) { gm->m_State = state; }
  // Looks the weapon up on each call, so after ChangeWeapon replaces a stage's entry this returns
  // the new one. Keep the old pointer beforehand if it is still needed.
  Game::BaseShooter* Stage(size_t i) { return shooter->m_EvolveDataList[i].m_Shooter.Get(); }
  // Takes stage `i` by the damage and waits for the change to end.
  void TakeStage(size_t i) {
    // Writes the field itself rather than calling SetDamage, so the trigger value arrives
    // unclamped. The controller picks the stage up in the next frame, and the half second
    // afterwards outlasts the 0.4 s for which a change holds fire.
    shooter->m_ShootData.m_Damage = shooter->m_EvolveDataList[i].m_TriggerValue;
    Step(1);
    ASSERT_EQ(shooter->CurrentStage(), static_cast<int32_t>(i));
    StepSeconds(0.5f);
    ASSERT_FALSE(shooter->IsChangingWeapon());
  }

  // The "Shoot" events of one cycle of a weapon's firing clip, and the cycle's length.
  static const Engine::AnimationClip* FiringClip(Game::BaseShooter& weapon) {
    const Engine::AnimatorController* controller = weapon.m_WeaponAnimator->Controller();
    const int state = controller ? controller->FindState("Fire") : -1;
    // Null when the weapon has no controller or no "Fire" state.
    return state >= 0 ? controller->m_States[static_cast<size_t>(state)].m_Clip : nullptr;
  }
  static int ShotEvents(Game::BaseShooter& weapon) {
    int events = 0;
    // Needs a weapon with a firing clip, as the result of FiringClip is used directly. Each
    // matching event adds 1, and other events in the clip add 0.
    for (const auto& e : FiringClip(weapon)->SortedEvents()) events += e.m_Function == "Shoot";
    return events;
  }

  size_t ActiveBullets() const {
    size_t n = 0;
    for (const auto& copy : pooler->m_Pools[0].m_PooledObjects) n += copy->ActiveSelf();
    return n;
  }

  // Builds objects from JSON text as a scene file would; null (problems in `issues`) when the
  // text does not load.
  Engine::SceneObject* BuildText(std::string_view json, Engine::LoadIssues& issues) {
    std::string error;
    auto doc = Engine::JsonDocument::Parse(json, &error);
    // Malformed JSON fails the test at once, while problems in loading the objects go to `issues`
    // for the caller to report.
    EXPECT_TRUE(doc) << error;
    if (!doc) return nullptr;
    issues.SetFile("test.json");
    Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
    Engine::SceneObject* built = builder.Build(doc->Root(), nullptr);
    // The hooks run only after Finish succeeds, so a tree that did not load never reaches them.
    if (!builder.Finish()) return nullptr;
    builder.RunHooks();
    return built;
  }

  Managers::GameManager* gm = nullptr;
  Managers::LevelManager* level = nullptr;
  ChangeRecorder* recorder = nullptr;
  Engine::SceneObject* pool = nullptr;
  Managers::Pooler* pooler = nullptr;
  Engine::SceneObject* root = nullptr;
  // Both stay null until MakeRunner has run; tests that need only bullets leave them so.
  RunnerGenerator::Runner* runner = nullptr;
  Game::RunnerShooterController* shooter = nullptr;
};

}  // namespace Orvane::Testing
