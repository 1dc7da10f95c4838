#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "game/core/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"

namespace Orvane::App {

using Managers::GameManager;

namespace {
// How long the bot holds one side of the track before it weaves to the other.
constexpr double WEAVE_SECONDS = 1.6;
// Frames one drag takes: a quick, human-like swipe.
constexpr int DRAG_FRAMES = 12;
// Distance from the limits the bot steers to, in track units.
constexpr float LIMIT_MARGIN = 0.6f;
}  // namespace

void Autoplay::Attach() {
  Engine::InputInjector::Reserve(0, 4 * (DRAG_FRAMES + 1));
  for (const char* event : {"WaitTapToPlayStart", "WaitPlayerActStart", "LevelCompleteStart", "LevelFailStart"})
    Managers::EventManager::StartListening(
        event, Managers::EventListener::Make(this, reinterpret_cast<uintptr_t>(event),
                                             [this, event](const Managers::EventParams*) { m_Pending = event; }));
}

void Autoplay::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The stage's action has set the state by now: answer it with a tap, as a player does (the
  // tap goes through the input queue, so a recording of the run holds it).
  if (m_Pending)
    Engine::InputInjector::Tap(
        {static_cast<float>(Engine::Screen::Width()) * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.5f});
  m_Pending = nullptr;
  if (gm->m_State == GameManager::State::Playing) Steer();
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
