#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Ref.h"
#include "game/core/EventParams.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::Engine {
class UiParticles;
}

namespace Orvane::UI {

// The in-play screen (level and progress at the top, the coin counter at the top right). A coin
// collected with the interface effect ("OnCollectMoney" with "_isUIEffectActive") bursts coin
// particles from where it was picked up, which fly to the counter. Its debug operations change
// coins and end the level; their buttons (m_DebugButtons) show in debug mode only.
class GameScreen : public Core::UI::Screen<GameScreen> {
 public:
  Engine::Ref<Engine::UiParticles> m_MoneyParticle;
  Engine::Ref<Engine::SceneObject> m_DebugButtons;

  GameScreen() : Screen(Managers::Events::Play.m_Start, Managers::Events::Play.m_End) {}
  static void Describe(Engine::Schema<GameScreen>& s);
  void OnEnable() override;
  void OnDisable() override;
  // The debug buttons follow the remote m_IsDebug each time play starts.
  void Show() override;

  void OnCollectMoney(const Managers::EventParams* dictionary);
  void OnClickIncreaseCoin();
  void OnClickDecreaseCoin();
  void OnClickCompleteLevel();
  void OnClickFailLevel();
  void OnClickFinishLevel();
};

}  // namespace Orvane::UI
