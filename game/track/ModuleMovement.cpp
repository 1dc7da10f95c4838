/*
 * Moves a track object frame by frame with one routine per entry of the action list, all acting on
 * the same interactable. StartActions launches the routines and StopActions ends them; the enable,
 * damage and finish callbacks decide when that happens. m_isActive keeps a second set from running
 * beside the first. A routine also ends by itself once its object is gone or has left the None
 * state.
 */
#include "game/track/ModuleMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/track/Interactable.h"

namespace Orvane::Game {

namespace {
constexpr float SWAY_FOLLOW_RATE = 3.0f;
// Least room reserved for routine handles: an empty list still reserves 4, a list of six reserves
// 6.
constexpr size_t USUAL_ACTION_COUNT = 4;
}  // namespace

void ModuleMovement::ActionProperty::Describe(Engine::Schema<ActionProperty>& s) {
  s.Field("m_Action", &ActionProperty::m_Action).Names({"MoveForward", "MoveVertical"});
  s.Field("m_ForwardSpeed", &ActionProperty::m_ForwardSpeed);
  s.Field("m_VerticalSpeed", &ActionProperty::m_VerticalSpeed);
  s.Field("m_MaxVerticalPos", &ActionProperty::m_MaxVerticalPos);
}

void ModuleMovement::Describe(Engine::Schema<ModuleMovement>& s) {
  s.Inherit<BaseInteractableModule>();
  s.Field("m_StartType", &ModuleMovement::m_StartType).Names({"Enable", "Damage"});
  s.Field("m_ActionList", &ModuleMovement::m_ActionList);
  s.Method("StartActions", &ModuleMovement::StartActions);
  s.Method("StopActions", &ModuleMovement::StopActions);
}

// Starting the moves mid-level must not allocate.
void ModuleMovement::OnCreate() { m_Routines.reserve(std::max(m_ActionList.size(), USUAL_ACTION_COUNT)); }

void ModuleMovement::OnEnable() {
  BaseInteractableModule::OnEnable();
  Managers::EventManager::StartListening(Managers::Events::OnFinish,
                                         Managers::EventManager::Listener(this, &ModuleMovement::OnFinish));
  if (m_StartType == StartType::Enable) StartActions();
}

// The listener must be built from the same object and method as in OnEnable, or the removal would
// not match it.
void ModuleMovement::OnDisable() {
  BaseInteractableModule::OnDisable();
  Managers::EventManager::StopListening(Managers::Events::OnFinish,
                                        Managers::EventManager::Listener(this, &ModuleMovement::OnFinish));
  // Disabling ended the routines; an object enabled again moves again.
  m_isActive = false;
  m_Routines.clear();
}

void ModuleMovement::OnDamageAction(float) {
  if (m_StartType == StartType::Damage) StartActions();
}

void ModuleMovement::OnFinish(const Managers::EventParams*) { StopActions(); }

void ModuleMovement::StartActions() {
  // The flag stays set when the routines end by themselves, so a later hit starts nothing until
  // StopActions or OnDisable clears it.
  if (!m_UseModule || m_isActive) return;
  m_isActive = true;
  for (const ActionProperty& action : m_ActionList) m_Routines.push_back(StartRoutine(DOAction(action, interactable)));
}

void ModuleMovement::StopActions() {
  if (!m_UseModule || !m_isActive) return;
  m_isActive = false;
  for (const Engine::RoutineHandle& handle : m_Routines) StopRoutine(handle);
  m_Routines.clear();
}

// The action comes by value, so the routine keeps its own copy across its waits.
Engine::Routine ModuleMovement::DOAction(ActionProperty action, Engine::Ref<RunnerGenerator::Interactable> target) {
  RunnerGenerator::Interactable* object = target.Get();
  if (!object) co_return;
  // Across the track means along x of the object's parent (the world for an object at the
  // root): objects on either side sway in mirror image.
  const float direction = object->GetTransform().LocalPosition().x > 0.0f ? 1.0f : -1.0f;
  // Looked up again after each wait, since the object may have gone in the meantime.
  while ((object = target.Get()) != nullptr) {
    Engine::Transform& transform = object->GetTransform();
    const float dt = Engine::Time::DeltaTime();
    if (action.m_Action == ActionProperty::Action::MoveForward) {
      transform.SetPosition(transform.Position() +
                            transform.TransformDirection({0.0f, 0.0f, dt * action.m_ForwardSpeed}));
    } else {
      const float reach = action.m_MaxVerticalPos;
      // With reach 3.5, speed 3 and game time 0.5, sin(1.5) gives about 3.49; an object that began
      // at x <= 0 gets -3.49.
      const float targetX =
          std::clamp(reach * std::sin(Engine::Time::GameTime() * action.m_VerticalSpeed * direction), -reach, reach);
      Engine::Vector3 p = transform.LocalPosition();
      // Closes a share of the gap instead of jumping to the target: 6% in a frame of 0.02 s. The
      // clamp stops a frame longer than a third of a second from overshooting.
      p.x += (targetX - p.x) * std::clamp(dt * SWAY_FOLLOW_RATE, 0.0f, 1.0f);
      transform.SetLocalPosition(p);
    }
    // Tested after the move, so the object still makes one step in the frame that finds its state
    // changed.
    if (object->m_State != RunnerGenerator::Interactable::State::None) co_return;
    co_await Engine::Wait::NextFrame{};
  }
}

}  // namespace Orvane::Game
