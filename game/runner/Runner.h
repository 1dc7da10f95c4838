#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
class SplineFollower;
class VirtualCamera;
}  // namespace Orvane::Engine
namespace Orvane::Game {
class RunnerShooterController;
}

namespace Orvane::RunnerGenerator {

class BaseMovementSystem;
class SpeedSystem;
class JumpSystem;
class FlySystem;

// The squad's root: keeps its play and animation state, switches its cameras, starts and stops
// the forward motion with the level, and knocks the squad back off obstacles. A spline follower
// on the same object carries it along the track; its child systems act on the two containers.
class Runner : public Engine::Component {
 public:
  enum class State : int32_t { Shooter = 0, Simulation = 1, Finish = 2 };
  enum class AnimationState : int32_t {
    Idle = 0,
    Walking = 1,
    Running = 2,
    Death = 3,
    Jumping = 4,
    Flying = 5,
    Falling = 6,
    Landing = 7,
    Dance = 8
  };

  State m_State = State::Shooter;
  AnimationState m_AnimState = AnimationState::Idle;
  float m_OffsetY = 0.0f;
  float m_OffsetZ = 0.0f;
  Engine::Ref<Engine::SplineFollower> m_SplineController;
  Engine::Ref<Engine::SceneObject> m_MovementContainer;
  Engine::Ref<Engine::SceneObject> m_RotationContainer;
  Engine::Ref<Engine::VirtualCamera> m_VCamStart;
  Engine::Ref<Engine::VirtualCamera> m_VCamShooter;
  Engine::Ref<Engine::VirtualCamera> m_VCamFinish;
  Engine::Ref<Game::RunnerShooterController> m_RunnerShooterController;
  Engine::Ref<BaseMovementSystem> m_MovementSystem;
  Engine::Ref<SpeedSystem> m_SpeedSystem;
  Engine::Ref<JumpSystem> m_JumpSystem;
  Engine::Ref<FlySystem> m_FlySystem;

  void StartMove();
  void StopMove(AnimationState animation);
  void StopIdle();
  void Die();
  void Win();
  void ChangeAnimation(AnimationState animation) { m_AnimState = animation; }
  void SetState(State state);
  // Hands the radial offset and the starting position along the track to the spline follower.
  void UpdateSplineSettings();
  // The knock-back of an obstacle hit: run back along the track and jump; forward again (and
  // shooting allowed again) one second later. Only while the game is being played.
  void JumpBack();

  // Finds the runner among `system`'s parents and hands out its follower and containers; the
  // runner's systems and modifiers keep these copies. Null (and the copies empty) without one.
  static Runner* ShareParts(const Engine::Component& system, Engine::Ref<Runner>& runner,
                            Engine::Ref<Engine::SplineFollower>& follower, Engine::Ref<Engine::SceneObject>& movement,
                            Engine::Ref<Engine::SceneObject>& rotation);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;

  static void Describe(Engine::Schema<Runner>& s);

 private:
  void OnPlayStart(const Managers::EventParams* params);
  void OnPlayEnd(const Managers::EventParams* params);
  void OnSimulationEnter(const Managers::EventParams* params);
  void OnSimulationExit(const Managers::EventParams* params);
  void OnFinish(const Managers::EventParams* params);
  void Subscribe(bool on);
  void ShowWeapon(bool show);
  void SelectCamera(Engine::VirtualCamera* camera);
};

}  // namespace Orvane::RunnerGenerator
