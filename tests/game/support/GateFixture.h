#pragma once

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "tests/game/support/TrackFixture.h"

namespace Orvane::Testing {

// Gates built from scene JSON with the game's gate preset, the level's runner whose shot data
// they change, and squad colliders to pass them with.
class GateFixture : public TrackFixture {
 protected:
  // A level manager with a runner and its shooter; the shot data the gates change.
  Game::RunnerShooterController::ShootData& Level() {
    Engine::SceneObject* managers = TestScene().Find("Managers");
    auto* level = managers->AddComponent<Managers::LevelManager>();
    Engine::SceneObject* runnerObject = Engine::SceneObject::Create("Runner", &TestScene());
    auto* track = runnerObject->AddComponent<Engine::Spline>();
    track->m_Points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    auto* follower = runnerObject->AddComponent<Engine::SplineFollower>();
    follower->m_Spline = track;
    auto* runner = runnerObject->AddComponent<RunnerGenerator::Runner>();
    runner->m_SplineController = follower;
    auto* shooter = Engine::SceneObject::Create("Shooter", &TestScene())->AddComponent<Game::RunnerShooterController>();
    runner->m_RunnerShooterController = shooter;
    level->m_Runner = runner;
    return shooter->m_ShootData;
  }

  // The JSON of a stat gate named `name` (component type `kind`) at x, with its value label,
  // panel and top bar, a damageable module and whatever `more` adds to its component.
  static std::string GateJson(const std::string& name, int type, float value, float multiplier, float x = 0.0f,
                              const std::string& more = "", const std::string& kind = "GateDefault",
                              const std::string& children = "") {
    return Fill(R"({"name": "$N", "layer": "Interactable", "transform": {"position": [$X, 0, 0]}, "components": [
        {"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [4.8, 3.6, 0.5], "m_Center": [0, 1.8, 0]},
        {"type": "$KIND", "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
         "m_Colliders": [{"ref": "$N", "component": "BoxCollider"}], "m_GateType": $TYPE, "m_Value": $VALUE,
         "m_IncreaseMultiplier": $MULT, "m_Preset": {"asset": "DefaultGatePreset"},
         "m_ValueText": {"ref": "$N/Value", "component": "TextLabel"},
         "m_TypeText": {"ref": "$N/Title", "component": "TextLabel"},
         "m_RendererFrames": [{"ref": "$N/Panel", "component": "MeshRenderer"}],
         "m_RendererTops": [{"ref": "$N/Top", "component": "MeshRenderer"}]$MORE},
        {"type": "ModuleDamageable"}],
      "children": [{"name": "Value", "components": [{"type": "TextLabel"}]},
                   {"name": "Title", "components": [{"type": "TextLabel"}]},
                   {"name": "Panel", "components": [{"type": "MeshRenderer"}]},
                   {"name": "Top", "components": [{"type": "MeshRenderer"}]}$CHILDREN]})",
                {{"N", name},
                 {"X", std::to_string(x)},
                 {"KIND", kind},
                 {"TYPE", std::to_string(type)},
                 {"VALUE", std::to_string(value)},
                 {"MULT", std::to_string(multiplier)},
                 {"MORE", more},
                 {"CHILDREN", children}});
  }

  // A squad collider (Player layer and tag) standing at x.
  Engine::BoxCollider* Squad(const std::string& name = "Squad", float x = 0.0f) {
    Engine::SceneObject* squad = Engine::SceneObject::Create(name, &TestScene());
    squad->SetLayer(Engine::Layers::NameToLayer("Player"));
    squad->SetTag("Player");
    squad->GetTransform().SetPosition({x, 0, -10});
    return squad->AddComponent<Engine::BoxCollider>();
  }
};

}  // namespace Orvane::Testing
