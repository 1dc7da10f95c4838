/*
 * Builds the runner scene that the tests drive, without loading a level: a track along z and a
 * runner whose systems sit on a child object. The constructor creates the objects first and then
 * links them through the runner's fields, so the links are in place before a test runs its next
 * frame. The rig holds bare pointers and deletes nothing, so it is of use only while the scene's
 * objects live.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/runner/FlySystem.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/JumpSystem.h"
#include "game/runner/Runner.h"
#include "game/runner/SpeedSystem.h"

namespace Orvane::Testing {

// A straight track and a runner with all its systems, built in code.
struct RunnerRig {
  Engine::Spline* track;
  RunnerGenerator::Runner* runner;
  Engine::SplineFollower* follower;
  RunnerGenerator::HorizontalMovementSystem* steering;
  RunnerGenerator::SpeedSystem* speed;
  RunnerGenerator::JumpSystem* jump;
  RunnerGenerator::FlySystem* fly;
  Engine::SceneObject* movement;
  Engine::SceneObject* rotation;

  explicit RunnerRig(Engine::Scene& scene) {
    track = Engine::SceneObject::Create("Track", &scene)->AddComponent<Engine::Spline>();
    track->m_Points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}};
    Engine::SceneObject* root = Engine::SceneObject::Create("Runner", &scene);
    follower = root->AddComponent<Engine::SplineFollower>();
    follower->m_Spline = track;
    runner = root->AddComponent<RunnerGenerator::Runner>();
    // Rotation hangs under Movement, so a sideways shift carries the lean with it, while the root
    // stays free for the follower to move along the track.
    movement = root->CreateChild("Movement");
    rotation = movement->CreateChild("Rotation");
    Engine::SceneObject* systems = root->CreateChild("Systems");
    steering = systems->AddComponent<RunnerGenerator::HorizontalMovementSystem>();
    speed = systems->AddComponent<RunnerGenerator::SpeedSystem>();
    jump = systems->AddComponent<RunnerGenerator::JumpSystem>();
    fly = systems->AddComponent<RunnerGenerator::FlySystem>();
    runner->m_SplineController = follower;
    runner->m_MovementContainer = movement;
    runner->m_RotationContainer = rotation;
    runner->m_MovementSystem = Engine::Ref<RunnerGenerator::BaseMovementSystem>(steering);
    runner->m_SpeedSystem = speed;
    runner->m_JumpSystem = jump;
    runner->m_FlySystem = fly;
  }
};

}  // namespace Orvane::Testing
