#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class UiText;
}

namespace Orvane::Game {

class RunnerShooterController;

// The squad's shot statistics on screen: damage, fire rate and range with one decimal ("2.5"),
// every frame. It reads m_RunnerShooterController, or, left empty (a read-out in the interface
// scene, which outlives the levels), the shooter controller of the level's runner.
class ShootInfo : public Engine::Component {
 public:
  Engine::Ref<RunnerShooterController> m_RunnerShooterController;
  Engine::Ref<Engine::UiText> m_DamageText;
  Engine::Ref<Engine::UiText> m_FireRateText;
  Engine::Ref<Engine::UiText> m_RangeText;

  static void Describe(Engine::Schema<ShootInfo>& s);
  void OnFrame() override;

  // m_RunnerShooterController, else the level runner's controller; null without either.
  RunnerShooterController* Controller() const;
};

}  // namespace Orvane::Game
