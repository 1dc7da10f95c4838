/*
 * Runs the in-play screen's coin effect and debug operations. While enabled it listens for
 * collected money and turns an event that asks for the effect into one particle burst. The debug
 * clicks are registered by name for the scene's buttons and act on the player data or the game
 * manager, doing nothing when that instance is absent.
 */
#include "game/ui/GameScreen.h"

#include "engine/assets/Schema.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiParticles.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"

namespace Orvane::UI {

using Managers::EventManager;
using Managers::GameManager;

void GameScreen::Describe(Engine::Schema<GameScreen>& s) {
  DescribeScreen(s);
  s.Field("m_MoneyParticle", &GameScreen::m_MoneyParticle);
  s.Field("m_DebugButtons", &GameScreen::m_DebugButtons);
  s.Method("OnClickIncreaseCoin", &GameScreen::OnClickIncreaseCoin);
  s.Method("OnClickDecreaseCoin", &GameScreen::OnClickDecreaseCoin);
  s.Method("OnClickCompleteLevel", &GameScreen::OnClickCompleteLevel);
  s.Method("OnClickFailLevel", &GameScreen::OnClickFailLevel);
  s.Method("OnClickFinishLevel", &GameScreen::OnClickFinishLevel);
}

void GameScreen::OnEnable() {
  Screen::OnEnable();
  EventManager::StartListening(Managers::Events::OnCollectMoney,
                               EventManager::Listener(this, &GameScreen::OnCollectMoney));
}

void GameScreen::OnDisable() {
  Screen::OnDisable();
  // Must name the same object and method as OnEnable, since that pair identifies the listener to
  // remove.
  EventManager::StopListening(Managers::Events::OnCollectMoney,
                              EventManager::Listener(this, &GameScreen::OnCollectMoney));
}

void GameScreen::Show() {
  if (Engine::SceneObject* buttons = m_DebugButtons.Get()) {
    const auto* remote = Data::Remote::RemoteVariables::Instance();
    // Missing remote variables count as debug off, so the buttons stay hidden. This is settled
    // before Screen::Show, so the screen does not come up with the last session's buttons.
    const bool debug = remote && remote->m_Parameters.m_IsDebug;
    if (buttons->ActiveSelf() != debug) buttons->SetActive(debug);
  }
  Screen::Show();
}

void GameScreen::OnCollectMoney(const Managers::EventParams* dictionary) {
  bool effect = false;
  // An event without the flag is treated like one with the flag off.
  if (!Managers::TryGetParam(dictionary, Managers::EventKeys::IsUIEffectActive, effect) || !effect) return;
  Engine::UiParticles* particles = m_MoneyParticle.Get();
  if (!particles) return;
  Engine::SceneObject* start = nullptr;
  // The sender may pass either a transform or a scene object under the same key, so both types are
  // tried; with neither, the anchor stays null.
  if (auto* transform =
          Managers::GetObjectParam<Engine::Transform>(dictionary, Managers::EventKeys::UIEffectStartTransform))
    start = &transform->GetSceneObject();
  else
    start = Managers::GetObjectParam<Engine::SceneObject>(dictionary, Managers::EventKeys::UIEffectStartTransform);
  particles->SetAnchor(start);
  particles->Play();
  // Cleared right after the burst, so a later Play does not start from this pickup's object.
  particles->SetAnchor(nullptr);
}

void GameScreen::OnClickIncreaseCoin() {
  if (auto* player = Data::Local::PlayerData::Instance())
    player->IncreaseInGameCoin(10, "debug_console", false, nullptr);
}

void GameScreen::OnClickDecreaseCoin() {
  if (auto* player = Data::Local::PlayerData::Instance()) player->DecreaseInGameCoin(10, "debug_console");
}

// The level is finished first and only then given its outcome, as in OnClickFailLevel;
// OnClickFinishLevel stops after the first step.
void GameScreen::OnClickCompleteLevel() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->FinishLevel();
    gm->CompleteLevel();
  }
}

void GameScreen::OnClickFailLevel() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->FinishLevel();
    gm->FailLevel();
  }
}

void GameScreen::OnClickFinishLevel() {
  if (GameManager* gm = GameManager::Instance()) gm->FinishLevel();
}

}  // namespace Orvane::UI
