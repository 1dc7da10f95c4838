/*
 * Plays the game's screens by injecting taps, and hands over to the Pilot while a level is being
 * played. Each Update first answers the current screen, then runs the Pilot if the state is
 * Playing. Taps are spaced by two gates: the injector must be idle and m_NextTapAt must have
 * passed in real time. On the waiting screens an upgrade is tried first, and play starts only in a
 * pass where none was tapped. The purchase count carries over between the two waiting states and
 * returns to zero on the completed or failed screen.
 */
#include "game/bot/Autoplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/UpgradeAdvisor.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/track/pickups/CollectibleMoney.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/FailedScreen.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/TapToPlayScreen.h"
#include "game/ui/WaitPlayerActScreen.h"

namespace Orvane::Bot {

using Managers::GameManager;

namespace {
// Real seconds between the bot's taps on the screens, and how long it lets the chance meter
// swing before it claims.
constexpr double TAP_GAP_SECONDS = 0.15;
constexpr double METER_SECONDS = 0.8;
// Upgrades bought while one stage waits, at most.
constexpr int MAX_PURCHASES_PER_WAIT = 5;
// Salt for the upgrade draws, which use 10 and 11. The Pilot shares the seed and has salts 1 to 4,
// so equal keys still give separate draws.
constexpr uint64_t BUY_CHOICE = 10;
}  // namespace

void Autoplay::Attach() {
  // Room for the track's objects and the screens' buttons: looking allocates nothing.
  m_Pilot.Reserve();
  m_Buttons.reserve(64);
  m_Upgrades.reserve(16);
}

void Autoplay::Update() {
  GameManager* gm = GameManager::Instance();
  // AnswerScreens uses the instance without a check of its own, so this test has to come first.
  if (!gm) return;
  AnswerScreens();
  const bool playing = gm->m_State == GameManager::State::Playing;
  // Resets only on the step into Playing, so the Pilot drops its old bullet count and look time
  // once per run.
  if (playing && !m_WasPlaying) m_Pilot.Reset();
  m_WasPlaying = playing;
  if (playing) m_Pilot.Update();
}

// Buttons are recognised by the handler name in their click list, so renaming such a handler means
// changing the string here too. A null root gives null, which Press accepts.
Engine::Selectable* Autoplay::FindButton(Engine::SceneObject* root, const char* method) {
  if (!root) return nullptr;
  m_Buttons.clear();
  root->FindAllInChildren<Engine::Selectable>(m_Buttons);
  for (Engine::Selectable* selectable : m_Buttons)
    if (auto* button = dynamic_cast<Engine::Button*>(selectable); button && button->IsInteractable())
      for (const auto& call : button->m_OnClick.m_Calls)
        if (call.m_Method == method) return button;
  return nullptr;
}

bool Autoplay::Press(Engine::Selectable* button) {
  // Returning false without a tap lets callers try something else in the same pass, and leaves
  // m_NextTapAt alone.
  if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
  auto* rect = button->GetSceneObject().Get<Engine::RectTransform>();
  if (!rect) return false;
  Engine::InputInjector::Tap(Engine::PointerRouter::LocalToScreen(*rect));
  // A tap takes two frames; the screen answers in the frame after.
  m_NextTapAt = Engine::Time::RealTimeD() + TAP_GAP_SECONDS;
  return true;
}

bool Autoplay::BuyUpgrade(Engine::SceneObject* screen) {
  if (!screen || m_Purchases >= MAX_PURCHASES_PER_WAIT) return false;
  auto* manager = IncrementalIdle::IncrementalManager::Instance();
  auto* player = Data::Local::PlayerData::Instance();
  if (!manager || !player) return false;
  const auto& properties = IncrementalIdle::IncrementalManager::IncrementalProperties();
  const int64_t coins = player->m_Data.m_Currencies.m_Coin.m_Value;
  const int32_t level = GameManager::CurrentLevelIndex();
  const auto worth = static_cast<float>(RunnerGenerator::CollectibleMoney::LevelWorth(level, 1));
  const IncrementalIdle::IncrementalProperty* best = UpgradeAdvisor::Best(properties, coins, worth);
  if (!best) return false;
  // A clumsier player buys what catches the eye: any upgrade it can afford.
  const auto key = (static_cast<uint64_t>(level) << 8) | static_cast<uint64_t>(m_Purchases);
  // The key holds the level above the low 8 bits and the purchase number in them: level 3,
  // purchase 2 gives 770. Each purchase thus gets its own draw. With a worst chance of 1, skill 0
  // always errs and skill 1 never does.
  if (m_Skill.Errs(key, BUY_CHOICE, 1.0)) {
    size_t affordable = 0;
    for (const auto& property : properties)
      if (const auto* next = property.GetNextValue(); next && next->m_Cost <= coins) ++affordable;
    // A draw of 0.7 over 3 affordable upgrades gives 2, the third one. The count below falls only
    // on affordable entries and wraps past 0 after the match, so one entry is taken; with none
    // affordable, the advisor's choice stands.
    auto pick = static_cast<size_t>(m_Skill.Draw(key, BUY_CHOICE + 1) * static_cast<double>(affordable));
    for (const auto& property : properties)
      if (const auto* next = property.GetNextValue(); next && next->m_Cost <= coins && pick-- == 0) best = &property;
  }
  m_Upgrades.clear();
  screen->FindAllInChildren<IncrementalPropertyButton>(m_Upgrades);
  for (IncrementalPropertyButton* button : m_Upgrades)
    if (button->m_PropertyId == best->m_Id)
      if (Press(button->GetSceneObject().FindInChildren<Engine::Selectable>())) {
        // Counts taps that were sent, so a button that refuses the press does not use up the
        // limit.
        ++m_Purchases;
        return true;
      }
  return false;
}

void Autoplay::AnswerScreens() {
  if (!Engine::InputInjector::IsIdle() || Engine::Time::RealTimeD() < m_NextTapAt) return;
  switch (GameManager::Instance()->m_State) {
    case GameManager::State::WaitingTapToPlay:
      if (auto* screen = UI::TapToPlayScreen::Instance(); screen && screen->IsSettled())
        if (!BuyUpgrade(screen->Content())) Press(FindButton(screen->Content(), "OnClickPlayBtn"));
      break;
    case GameManager::State::WaitingPlayerAct:
      // A press anywhere on the open screen starts the run, as a player's finger does.
      if (auto* screen = UI::WaitPlayerActScreen::Instance(); screen && screen->IsSettled())
        if (!BuyUpgrade(screen->Content())) {
          Engine::InputInjector::Tap(screen->PressPoint());
          // This tap bypasses Press, so it has to set the gap itself.
          m_NextTapAt = Engine::Time::RealTimeD() + TAP_GAP_SECONDS;
        }
      break;
    case GameManager::State::Completed: {
      m_Purchases = 0;
      auto* screen = UI::CompletedScreen::Instance();
      if (!screen || !screen->IsSettled()) break;
      Engine::SceneObject* content = screen->Content();
      // The NEXT box after the reward, or the meter's claim once it has swung a little.
      if (Press(FindButton(content, "OnClickNextBtn"))) break;
      Engine::Selectable* claim = FindButton(content, "OnBtnClickRewardClaim");
      const double now = Engine::Time::RealTimeD();
      if (!claim) {
        m_MeterSince = 0.0;
        break;
      }
      // Zero marks an unseen meter, so the time is stamped once. A claim first seen at 10.0 is
      // pressed from 10.8 on; if the press is refused, the stamp stays and the next pass tries
      // again.
      if (m_MeterSince == 0.0) m_MeterSince = now;
      if (now - m_MeterSince >= METER_SECONDS && Press(claim)) m_MeterSince = 0.0;
      break;
    }
    case GameManager::State::Failed:
      m_Purchases = 0;
      if (auto* screen = UI::FailedScreen::Instance(); screen && screen->IsSettled())
        Press(FindButton(screen->Content(), "OnClickRestartBtn"));
      break;
    default:
      break;
  }
}

}  // namespace Orvane::Bot
