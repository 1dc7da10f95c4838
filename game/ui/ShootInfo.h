#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class UiText;
}
namespace Orvane::Data {
class DefaultGatePreset;
}
namespace Orvane::UI {
class ValueChangePopup;
}

namespace Orvane::Game {

class RunnerShooterController;

// The squad's shot statistics on screen: damage, fire rate and range with one decimal ("2.5"),
// every frame. It reads m_RunnerShooterController, or, left empty (a read-out in the interface
// scene, which outlives the levels), the shooter controller of the level's runner.
//
// A change of a statistic in play (a gate passed, a token, the platform's buffs, a debug
// button) pops over its read-out as the change made ("+1.0", "-0.6"), in the stat gates'
// colour for its sign (m_Preset), so that a "+10" gate is seen to give +1.0 damage. What the
// read-out first sees of a level's squad, and changes outside play, set the figures quietly.
class ShootInfo : public Engine::Component {
 public:
  Engine::Ref<RunnerShooterController> m_RunnerShooterController;
  Engine::Ref<Engine::UiText> m_DamageText;
  Engine::Ref<Engine::UiText> m_FireRateText;
  Engine::Ref<Engine::UiText> m_RangeText;
  Engine::Ref<UI::ValueChangePopup> m_DamageChange;
  Engine::Ref<UI::ValueChangePopup> m_FireRateChange;
  Engine::Ref<UI::ValueChangePopup> m_RangeChange;
  Data::DefaultGatePreset* m_Preset = nullptr;

  static void Describe(Engine::Schema<ShootInfo>& s);
  // A read-out shown again starts from the figures it then finds.
  void OnEnable() override;
  void OnFrame() override;

  // m_RunnerShooterController, else the level runner's controller; null without either.
  RunnerShooterController* Controller() const;

 private:
  void Watch(int stat, float value, UI::ValueChangePopup* popup, bool playing);

  Engine::Ref<Engine::Component> m_Seen;
  float m_Last[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace Orvane::Game
