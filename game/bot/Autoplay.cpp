#include "game/bot/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/gates/MoneyThrower.h"
#include "game/track/gates/ObstacleGateLock.h"
#include "game/track/gates/PlinkoGate.h"
#include "game/track/minions/Minion.h"
#include "game/track/obstacles/Obstacle.h"
#include "game/track/pickups/Collectible.h"
#include "game/track/pickups/CollectibleSoldierCard.h"
#include "game/ui/CompletedScreen.h"
#include "game/ui/FailedScreen.h"
#include "game/ui/IncrementalPropertyButton.h"
#include "game/ui/TapToPlayScreen.h"
#include "game/ui/WaitPlayerActScreen.h"

namespace Orvane::Bot {

using Managers::GameManager;

namespace {
// How long the bot holds one side of the track before it weaves to the other.
constexpr double WEAVE_SECONDS = 1.6;
// Frames one drag takes: a quick, human-like swipe.
constexpr int DRAG_FRAMES = 12;
// Distance from the limits the bot steers to, in track units.
constexpr float LIMIT_MARGIN = 0.6f;
// How often the bot looks again while it has something to steer for.
constexpr double AIM_SECONDS = 0.25;
// How far ahead the bot looks for gates, tokens and targets, and how near an unbroken obstacle
// has to be before the bot gets out of its lane (half its width and the squad's).
constexpr float LOOK_AHEAD = 40.0f;
constexpr float TOKEN_REACH = 14.0f;
// A pick-up goes before the next gate when that gate is at least this much further on: room to
// steer back to it.
constexpr float GATE_LEAD = 8.0f;
constexpr float DODGE_DISTANCE = 9.0f;
constexpr float OBSTACLE_HALF_WIDTH = 1.9f;
// Gates closer together than this along the track are alternatives of one group.
constexpr float GROUP_SPAN = 1.5f;

using RunnerGenerator::Interactable;

// The hits an object has taken so far: its damageable module's count, or a thrower's gauge.
long long HitsOn(const Interactable& object) {
  if (const auto* thrower = dynamic_cast<const RunnerGenerator::MoneyThrower*>(&object))
    return static_cast<long long>(thrower->m_FixedValue);
  const Game::ModuleDamageable* module = object.m_ModuleDamageable.Get();
  return module ? module->m_DamageCount : 0;
}

// The hits still between the squad and a gate: its lock's plates and its question mark.
float HitsBefore(const RunnerGenerator::GateDefault& gate) {
  float hits = gate.m_IsQuestionMark ? static_cast<float>(std::max(gate.m_QuestionHitCount, 0)) : 0.0f;
  const auto* lock = dynamic_cast<const RunnerGenerator::ObstacleGateLock*>(gate.m_LockObstacle.Get());
  if (gate.m_UseLockObstacle && lock && lock->m_State != Interactable::State::Broken)
    hits += static_cast<float>(lock->tempList.size()) + 1.0f;
  return hits;
}

// Real seconds between the bot's taps on the screens, and how long it lets the chance meter
// swing before it claims.
constexpr double TAP_GAP_SECONDS = 0.15;
constexpr double METER_SECONDS = 0.8;
// Upgrades bought while one stage waits, at most.
constexpr int MAX_PURCHASES_PER_WAIT = 5;
}  // namespace

void Autoplay::Attach() {
  Engine::InputInjector::Reserve(0, 4 * (DRAG_FRAMES + 1));
  // Room for a level's track objects and the screens' buttons: looking allocates nothing.
  m_Ahead.reserve(512);
  m_Found.reserve(512);
  m_Buttons.reserve(64);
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
  m_Buttons.clear();
  root->FindAllInChildren<Engine::Selectable>(m_Buttons);
  for (Engine::Selectable* selectable : m_Buttons)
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
  for (const auto& property : IncrementalIdle::IncrementalManager::IncrementalProperties()) {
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
      // A press anywhere on the open screen starts the run, as a player's finger does.
      if (auto* screen = UI::WaitPlayerActScreen::Instance(); screen && screen->IsSettled())
        if (!BuyUpgrade(screen->Content())) {
          Engine::InputInjector::Tap(screen->PressPoint());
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
  const Engine::Vector2 limits = RunnerGenerator::HorizontalMovementSystem::HorizontalLimits();
  MeasureHits();
  // On the finishing run the bot keeps to the middle.
  float target = 0.0f;
  bool aiming = false;
  if (runner->m_State != RunnerGenerator::Runner::State::Finish) {
    Look(*runner);
    float aim = 0.0f;
    aiming = Choose(*runner, aim);
    if (aiming) {
      target = std::clamp(AvoidObstacles(aim), limits.x + LIMIT_MARGIN, limits.y - LIMIT_MARGIN);
    } else {
      target = AvoidObstacles(m_Side > 0 ? limits.y - LIMIT_MARGIN : limits.x + LIMIT_MARGIN);
      m_Side = -m_Side;
    }
  }
  m_NextSteerAt = Engine::Time::GameTimeD() + (aiming ? AIM_SECONDS : WEAVE_SECONDS);
  const float unitsPerPixel = RunnerGenerator::HorizontalMovementSystem::HorizontalMoveSpeed() * 0.01f;
  if (unitsPerPixel <= 0.0f || std::fabs(target - steering->HorizontalPos) < 0.05f) return;
  const float pixels = (target - steering->HorizontalPos) / unitsPerPixel;
  const float y = static_cast<float>(Engine::Screen::Height()) * 0.7f;
  const float startX = static_cast<float>(Engine::Screen::Width()) * 0.5f - pixels * 0.5f;
  Engine::InputInjector::Drag({startX, y}, {startX + pixels, y}, DRAG_FRAMES);
}

void Autoplay::MeasureHits() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  if (!level) return;
  long long hits = 0;
  m_Found.clear();
  for (const auto& root : level->GetSceneObject().GetScene().Roots()) root->FindAllInChildren<Interactable>(m_Found);
  for (const Interactable* object : m_Found) hits += HitsOn(*object);
  const double now = Engine::Time::GameTimeD();
  // A new level (or its first look) starts the count again; the rate carries over.
  if (m_LastHits >= 0 && hits >= m_LastHits && now > m_LastHitsAt) {
    const float rate = static_cast<float>(static_cast<double>(hits - m_LastHits) / (now - m_LastHitsAt));
    m_HitsPerSecond += (rate - m_HitsPerSecond) * 0.3f;
  }
  m_LastHits = hits;
  m_LastHitsAt = now;
}

void Autoplay::Look(RunnerGenerator::Runner& runner) {
  m_Ahead.clear();
  const Engine::SplineFollower* follower = runner.m_SplineController.Get();
  const Engine::Spline* track = follower ? follower->GetSpline() : nullptr;
  if (!track || track->Length() <= 0.0f) return;
  const float here = follower->Distance();
  m_Found.clear();
  for (const auto& root : runner.GetSceneObject().GetScene().Roots()) root->FindAllInChildren<Interactable>(m_Found);
  for (Interactable* object : m_Found) {
    if (object->m_State != Interactable::State::None || !object->IsActiveAndEnabled()) continue;
    Engine::SplineSample sample;
    const Engine::Vector3 at = object->GetTransform().Position();
    const float distance = static_cast<float>(track->Project(at, &sample) * track->Length());
    if (distance < here + 0.5f || distance > here + LOOK_AHEAD) continue;
    m_Ahead.push_back({object, distance - here, glm::dot(at - sample.position, sample.Right())});
  }
  std::sort(m_Ahead.begin(), m_Ahead.end(), [](const Ahead& a, const Ahead& b) { return a.distance < b.distance; });
}

bool Autoplay::Choose(RunnerGenerator::Runner& runner, float& aim) const {
  const Game::RunnerShooterController* shooter = runner.m_RunnerShooterController.Get();
  const Engine::SplineFollower* follower = runner.m_SplineController.Get();
  const float speed = std::max(follower ? follower->FollowSpeed() : 0.0f, 1.0f);
  const float range = shooter ? shooter->m_ShootData.m_Range : 10.0f;
  // A coin, token or soldier card within reach, unless a gate comes too soon after it.
  const auto gate = std::find_if(m_Ahead.begin(), m_Ahead.end(), [](const Ahead& a) {
    return dynamic_cast<const RunnerGenerator::GateDefault*>(a.object) != nullptr;
  });
  for (const Ahead& a : m_Ahead) {
    if (a.distance > TOKEN_REACH || (gate != m_Ahead.end() && gate->distance < a.distance + GATE_LEAD)) break;
    if (dynamic_cast<const RunnerGenerator::Collectible*>(a.object) ||
        dynamic_cast<const RunnerGenerator::CollectibleSoldierCard*>(a.object)) {
      aim = a.offset;
      return true;
    }
  }
  // The next group of gates: the one that raises its statistic most, in proportion to it, once
  // the hits it takes on the way (after its lock and question mark) are counted.
  const Ahead* best = nullptr;
  float bestScore = 0.0f;
  for (const Ahead& a : m_Ahead) {
    const auto* gate = dynamic_cast<const RunnerGenerator::GateDefault*>(a.object);
    if (!gate) continue;
    if (best && a.distance > m_Ahead.front().distance + LOOK_AHEAD) break;
    if (best && a.distance > best->distance + GROUP_SPAN) break;
    const float hits = m_HitsPerSecond * std::min(a.distance, range) / speed - HitsBefore(*gate);
    float score = -1e9f;  // a lock that will not break: the gate stays shut
    if (hits >= 0.0f || HitsBefore(*gate) == 0.0f) {
      const bool raisesOnHit = !dynamic_cast<const RunnerGenerator::PlinkoGate*>(gate);
      const float value = gate->m_Value + (raisesOnHit ? gate->m_IncreaseMultiplier * std::max(hits, 0.0f) : 0.0f);
      float stat = 1.0f;
      if (shooter) {
        const auto& s = shooter->m_ShootData;
        stat = gate->m_GateType == Data::GateType::Damage     ? s.m_Damage
               : gate->m_GateType == Data::GateType::FireRate ? s.m_FireRate
                                                              : s.m_Range;
      }
      score = value * gate->Parameters().m_CollectMultiplier / std::max(stat, 0.1f);
    }
    if (!best || score > bestScore) best = &a, bestScore = score;
  }
  if (best) {
    aim = best->offset;
    return true;
  }
  // The nearest target to shoot.
  for (const Ahead& a : m_Ahead) {
    const Game::ModuleDamageable* module = a.object->m_ModuleDamageable.Get();
    // Minions too: every hit on one throws clones that push the gun platform ahead.
    const bool shootable =
        dynamic_cast<const RunnerGenerator::MoneyThrower*>(a.object) ||
        dynamic_cast<const RunnerGenerator::Minion*>(a.object) ||
        (module && module->m_UseModule && !dynamic_cast<const RunnerGenerator::ObstacleGateLock*>(a.object));
    if (!shootable) continue;
    aim = a.offset;
    return true;
  }
  return false;
}

float Autoplay::AvoidObstacles(float aim) const {
  const Engine::Vector2 limits = RunnerGenerator::HorizontalMovementSystem::HorizontalLimits();
  for (const Ahead& a : m_Ahead) {
    if (a.distance > DODGE_DISTANCE) break;
    // Obstacles knock the squad back; a thrower stops when touched.
    const bool blocks =
        (dynamic_cast<const RunnerGenerator::Obstacle*>(a.object) &&
         !dynamic_cast<const RunnerGenerator::ObstacleGateLock*>(a.object) && a.object->m_ModuleDamageable.Get()) ||
        dynamic_cast<const RunnerGenerator::MoneyThrower*>(a.object);
    if (!blocks || std::fabs(aim - a.offset) >= OBSTACLE_HALF_WIDTH) continue;
    const float left = a.offset - OBSTACLE_HALF_WIDTH, right = a.offset + OBSTACLE_HALF_WIDTH;
    const bool leftFits = left > limits.x + LIMIT_MARGIN, rightFits = right < limits.y - LIMIT_MARGIN;
    aim = (rightFits && (!leftFits || aim >= a.offset)) ? right : left;
  }
  return aim;
}

}  // namespace Orvane::Bot
