#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/FailedScreen.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/TapToPlayScreen.h"
#include "game/ui/WaitPlayerActScreen.h"

namespace Orvane::App {

using Managers::GameManager;

namespace {
// How long the bot holds one side of the track before it weaves to the other.
constexpr double WEAVE_SECONDS = 1.6;
// Frames one drag takes: a quick, human-like swipe.
constexpr int DRAG_FRAMES = 12;
// Distance from the limits the bot steers to, in track units.
constexpr float LIMIT_MARGIN = 0.6f;
// Real seconds between the bot's taps on the screens, and how long it lets the chance meter
// swing before it claims.
constexpr double TAP_GAP_SECONDS = 0.15;
constexpr double METER_SECONDS = 0.8;
// Upgrades bought while one stage waits, at most.
constexpr int MAX_PURCHASES_PER_WAIT = 5;
}  // namespace

void Autoplay::Attach() {
  Engine::InputInjector::Reserve(0, 4 * (DRAG_FRAMES + 1));
  m_Found.reserve(64);
  m_Upgrades.reserve(16);
}

void Autoplay::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  AnswerScreens();
  if (gm->m_State == GameManager::State::Playing) Steer();
}

Engine::Selectable* Autoplay::FindButton(Engine::SceneObject* root, const char* method) {
  if (!root) return nullptr;
  m_Found.clear();
  root->FindAllInChildren<Engine::Selectable>(m_Found);
  for (Engine::Selectable* selectable : m_Found)
    if (auto* button = dynamic_cast<Engine::Button*>(selectable); button && button->IsInteractable())
      for (const auto& call : button->m_OnClick.m_Calls)
        if (call.m_Method == method) return button;
  return nullptr;
}

bool Autoplay::Press(Engine::Selectable* button) {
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
  // The weakest stat the coins can raise: the lowest step among the affordable upgrades.
  const IncrementalIdle::IncrementalProperty* best = nullptr;
  for (const auto& property : IncrementalIdle::IncrementalManager::m_IncrementalProperties()) {
    const auto* next = property.GetNextValue();
    if (!next || next->m_Cost > player->m_Data.m_Currencies.m_Coin.m_Value) continue;
    if (!best || property.m_CurrentValueIndex < best->m_CurrentValueIndex) best = &property;
  }
  if (!best) return false;
  m_Upgrades.clear();
  screen->FindAllInChildren<IncrementalPropertyButton>(m_Upgrades);
  for (IncrementalPropertyButton* button : m_Upgrades)
    if (button->m_PropertyId == best->m_Id)
      if (Press(button->GetSceneObject().FindInChildren<Engine::Selectable>())) {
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
      if (auto* screen = UI::WaitPlayerActScreen::Instance(); screen && screen->IsSettled())
        if (!BuyUpgrade(screen->Content())) Press(FindButton(screen->Content(), "OnClickPlayBtn"));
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

void Autoplay::Steer() {
  if (Engine::Time::GameTimeD() < m_NextSteerAt || !Engine::InputInjector::IsIdle()) return;
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  auto* steering =
      runner ? dynamic_cast<RunnerGenerator::HorizontalMovementSystem*>(runner->m_MovementSystem.Get()) : nullptr;
  if (!steering) return;
  const Engine::Vector2 limits = RunnerGenerator::HorizontalMovementSystem::m_HorizontalLimits();
  // On the finishing run the bot keeps to the middle.
  float target = 0.0f;
  if (runner->m_State != RunnerGenerator::Runner::State::Finish) {
    target = m_Side > 0 ? limits.y - LIMIT_MARGIN : limits.x + LIMIT_MARGIN;
    m_Side = -m_Side;
  }
  const float unitsPerPixel = RunnerGenerator::HorizontalMovementSystem::m_HorizontalMoveSpeed() * 0.01f;
  if (unitsPerPixel <= 0.0f) return;
  const float pixels = (target - steering->HorizontalPos) / unitsPerPixel;
  const float y = static_cast<float>(Engine::Screen::Height()) * 0.7f;
  const float startX = static_cast<float>(Engine::Screen::Width()) * 0.5f - pixels * 0.5f;
  Engine::InputInjector::Drag({startX, y}, {startX + pixels, y}, DRAG_FRAMES);
  m_NextSteerAt = Engine::Time::GameTimeD() + WEAVE_SECONDS;
}

}  // namespace Orvane::App
