/*
 * Coordinates the runner: game events and scene calls come in, and movement, weapon, camera and
 * state changes go out. Enabling subscribes the handlers and sets the shooter state; starting then
 * picks the first camera and places the follower. Movement is delegated to the movement system,
 * while m_State and m_AnimState are kept here as two separate records. Most operations skip a part
 * whose reference is empty.
 */
#include "game/runner/Runner.h"

#include "engine/assets/Schema.h"
#include "engine/input/Keyboard.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Utilities.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/BaseMovementSystem.h"
#include "game/runner/FlySystem.h"
#include "game/runner/JumpSystem.h"
#include "game/runner/SpeedSystem.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::RunnerGenerator {

using Managers::EventListener;
using Managers::EventManager;

void Runner::Describe(Engine::Schema<Runner>& s) {
  s.Field("m_State", &Runner::m_State);
  s.Field("m_AnimState", &Runner::m_AnimState);
  s.Field("m_OffsetY", &Runner::m_OffsetY);
  s.Field("m_OffsetZ", &Runner::m_OffsetZ);
  s.Field("m_SplineController", &Runner::m_SplineController);
  s.Field("m_MovementContainer", &Runner::m_MovementContainer);
  s.Field("m_RotationContainer", &Runner::m_RotationContainer);
  s.Field("m_VCamStart", &Runner::m_VCamStart);
  s.Field("m_VCamShooter", &Runner::m_VCamShooter);
  s.Field("m_VCamFinish", &Runner::m_VCamFinish);
  s.Field("m_RunnerShooterController", &Runner::m_RunnerShooterController);
  s.Field("m_MovementSystem", &Runner::m_MovementSystem);
  s.Field("m_SpeedSystem", &Runner::m_SpeedSystem);
  s.Field("m_JumpSystem", &Runner::m_JumpSystem);
  s.Field("m_FlySystem", &Runner::m_FlySystem);
  s.Method("StartMove", &Runner::StartMove);
  s.Method("StopIdle", &Runner::StopIdle);
  s.Method("Die", &Runner::Die);
  s.Method("Win", &Runner::Win);
  s.Method("JumpBack", &Runner::JumpBack);
  s.Method("UpdateSplineSettings", &Runner::UpdateSplineSettings);
}

void Runner::OnValidate(Engine::LoadIssues& issues) {
  // The operations below use these unchecked, as the runner always comes with them.
  if (!m_SplineController) issues.Error("m_SplineController", "the runner needs its spline follower");
  if (!m_MovementContainer) issues.Error("m_MovementContainer", "the runner needs its movement container");
  if (!m_RotationContainer) issues.Error("m_RotationContainer", "the runner needs its rotation container");
  if (!m_MovementSystem) issues.Error("m_MovementSystem", "the runner needs its movement system");
}

// Hands a child system its own copies of the runner's references. All four are overwritten, and
// become empty if no parent is a Runner, so no stale part survives. Later changes to the runner's
// references do not reach the copies until this is called again.
Runner* Runner::ShareParts(const Engine::Component& system, Engine::Ref<Runner>& runner,
                           Engine::Ref<Engine::SplineFollower>& follower, Engine::Ref<Engine::SceneObject>& movement,
                           Engine::Ref<Engine::SceneObject>& rotation) {
  Runner* found = system.FindInParents<Runner>();
  runner = found;
  follower = found ? found->m_SplineController : Engine::Ref<Engine::SplineFollower>();
  movement = found ? found->m_MovementContainer : Engine::Ref<Engine::SceneObject>();
  rotation = found ? found->m_RotationContainer : Engine::Ref<Engine::SceneObject>();
  return found;
}

void Runner::Subscribe(bool on) {
  // The bus may already be gone when a level is torn down with the game.
  if (!EventManager::Instance()) return;
  // One table serves both directions, so each event subscribed on enable is also dropped on
  // disable.
  const std::pair<std::string_view, void (Runner::*)(const Managers::EventParams*)> handlers[] = {
      {Managers::Events::Play.m_Start, &Runner::OnPlayStart},
      {Managers::Events::Play.m_End, &Runner::OnPlayEnd},
      {Managers::Events::SimulationEnter, &Runner::OnSimulationEnter},
      {Managers::Events::SimulationExit, &Runner::OnSimulationExit},
      {Managers::Events::OnFinish, &Runner::OnFinish}};
  // Removal binds a fresh listener, so it relies on the bus matching by object and method.
  for (auto [event, handler] : handlers) {
    if (on)
      EventManager::StartListening(event, EventListener::Bind(this, handler));
    else
      EventManager::StopListening(event, EventListener::Bind(this, handler));
  }
}

void Runner::OnEnable() {
  Subscribe(true);
  // Each time it is enabled the runner is back in the shooter state with its weapon shown,
  // whatever state it was in before.
  m_State = State::Shooter;
  ShowWeapon(true);
}

// The bound listeners point at this runner, so they must not stay on the bus after it is disabled.
void Runner::OnDisable() { Subscribe(false); }

void Runner::OnStart() {
  SelectCamera(m_VCamStart.Get());
  UpdateSplineSettings();
}

void Runner::OnFrame() {
  // Toggles the follower itself; the movement system's m_Active flag and the follow speed are left
  // alone.
  if (Engine::Keyboard::GetKeyDown(Engine::Key::S))
    if (Engine::SplineFollower* follower = m_SplineController.Get()) follower->SetEnabled(!follower->IsEnabled());
}

void Runner::ShowWeapon(bool show) {
  if (Game::RunnerShooterController* shooter = m_RunnerShooterController.Get()) {
    if (show)
      shooter->Show();
    else
      shooter->Hide();
  }
}

void Runner::SelectCamera(Engine::VirtualCamera* camera) {
  // Without a level manager the request is dropped and the camera stays as it is.
  if (Managers::LevelManager* level = Managers::LevelManager::Instance()) level->SelectCamera(camera, 0.0f);
}

// Restarts motion and animation only; unlike OnPlayStart it leaves the camera alone.
void Runner::StartMove() {
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StartMove();
  m_AnimState = AnimationState::Running;
}

// Shared by StopIdle, Die and Win, which differ only in the animation state they leave behind.
void Runner::StopMove(AnimationState animation) {
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StopMove();
  m_AnimState = animation;
}

void Runner::StopIdle() { StopMove(AnimationState::Idle); }
void Runner::Die() { StopMove(AnimationState::Death); }
void Runner::Win() { StopMove(AnimationState::Dance); }

// Finish leaves the weapon as it was. Movement is not touched here, whereas the simulation
// handlers stop and restart it.
void Runner::SetState(State state) {
  m_State = state;
  if (state == State::Simulation)
    ShowWeapon(false);
  else if (state == State::Shooter)
    ShowWeapon(true);
}

void Runner::UpdateSplineSettings() {
  Engine::SplineFollower* follower = m_SplineController.Get();
  if (!follower) return;
  follower->m_MotionOffset.y = m_OffsetY;
  // Sets an absolute distance: with m_OffsetZ at 5 the follower goes to 5 wherever it was, so
  // calling this in mid-run relocates the runner.
  follower->SetDistance(m_OffsetZ);
}

void Runner::JumpBack() {
  Managers::GameManager* gm = Managers::GameManager::Instance();
  // A knock-back counts only during play, so a late hit cannot reverse the runner after the level
  // has ended.
  if (!gm || gm->m_State != Managers::GameManager::State::Playing) return;
  Engine::SplineFollower* follower = m_SplineController.Get();
  // Only the direction changes, not the follow speed, so the runner moves back at the speed it
  // had.
  if (follower) follower->SetDirection(Engine::Spline::Direction::Backward);
  if (JumpSystem* jump = m_JumpSystem.Get()) jump->Jump();
  if (Game::RunnerShooterController* shooter = m_RunnerShooterController.Get()) shooter->m_AllowShoot = false;
  // Held weakly: the level (and this runner) may be gone when the second is up.
  Engine::Ref<Runner> self(this);
  // After one second shooting and the forward direction are restored. Each part is looked up
  // again, as it may have gone in the meantime.
  Core::Utilities::Utilities::DelayedCall(1.0f, [self] {
    Runner* runner = self.Get();
    if (!runner) return;
    if (Game::RunnerShooterController* shooter = runner->m_RunnerShooterController.Get()) shooter->m_AllowShoot = true;
    if (Engine::SplineFollower* follower = runner->m_SplineController.Get())
      follower->SetDirection(Engine::Spline::Direction::Forward);
  });
}

void Runner::OnPlayStart(const Managers::EventParams*) {
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StartMove();
  m_AnimState = AnimationState::Running;
  // The switch from the start camera to the shooter camera happens here, when play begins.
  SelectCamera(m_VCamShooter.Get());
}

void Runner::OnPlayEnd(const Managers::EventParams*) {
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StopMove();
  // Idle replaces any earlier animation state, so Die or Win must come after this event for theirs
  // to last.
  m_AnimState = AnimationState::Idle;
}

void Runner::OnSimulationEnter(const Managers::EventParams*) {
  // Stopping also clears m_Active, so steering halts along with forward motion. m_AnimState keeps
  // its value through the simulation.
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StopMove();
  m_State = State::Simulation;
  ShowWeapon(false);
}

void Runner::OnSimulationExit(const Managers::EventParams*) {
  // Reads the run speed afresh, so a change made during the simulation takes effect now.
  if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StartMove();
  m_State = State::Shooter;
  ShowWeapon(true);
  SelectCamera(m_VCamShooter.Get());
}

void Runner::OnFinish(const Managers::EventParams*) {
  // Changes state and camera only; the runner keeps moving until something calls StopMove.
  m_State = State::Finish;
  SelectCamera(m_VCamFinish.Get());
}

}  // namespace Orvane::RunnerGenerator
