#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"
#include "game/track/BaseInteractableModule.h"

namespace Orvane::Game {

// Makes a track object move by itself: forward along its own axis, or swaying across the track.
// The moves start when the module is enabled or on the first hit, and stop when the object is
// interacted or broken, or when the level's "OnFinish" event comes.
class ModuleMovement : public BaseInteractableModule {
 public:
  enum class StartType : int32_t { Enable = 0, Damage = 1 };

  struct ActionProperty {
    enum class Action : int32_t { MoveForward = 0, MoveVertical = 1 };
    Action m_Action = Action::MoveForward;
    // Units per second along the object's own forward axis.
    float m_ForwardSpeed = 3.0f;
    // Radians per second of the sway.
    float m_VerticalSpeed = 3.0f;
    // Widest sway to either side, in units.
    float m_MaxVerticalPos = 3.5f;
    static void Describe(Engine::Schema<ActionProperty>& s);
  };

  StartType m_StartType = StartType::Enable;
  std::vector<ActionProperty> m_ActionList;
  bool m_isActive = false;

  // One routine per action, unless off or already moving.
  void StartActions();
  // Ends every move, unless off or not moving.
  void StopActions();
  void OnFinish(const Managers::EventParams* parameters);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDamageAction(float damage) override;

  static void Describe(Engine::Schema<ModuleMovement>& s);

 private:
  // Moves the interactable each frame until it leaves the None state.
  Engine::Routine DOAction(ActionProperty action, Engine::Ref<RunnerGenerator::Interactable> target);

  std::vector<Engine::RoutineHandle> m_Routines;
};

}  // namespace Orvane::Game
