/*
 * Runs two animations that don't depend on each other: icons that burst from a spawn point and fly
 * to a target, and a text that counts up to the coins earned. DOSpawnCurrency only arms a run;
 * OnFrame waits out the delay, takes the icons from the pool and steps one Flight per icon until
 * the last entry lands. Finish then hides the icons and calls the completion callback. The
 * count-up starts with each enable and needs no run.
 */
#include "game/ui/RewardAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/UiText.h"
#include "game/data/PlayerData.h"
#include "game/physics/ObjectPooler.h"
#include "game/ui/NumberText.h"

namespace Orvane::Plugins::RewardAnimator {

using Engine::Vector3;

void RewardAnimator::Describe(Engine::Schema<RewardAnimator>& s) {
  s.Field("m_SpawnPoint", &RewardAnimator::m_SpawnPoint);
  s.Field("m_TargetPoint", &RewardAnimator::m_TargetPoint);
  s.Field("m_Pool", &RewardAnimator::m_Pool);
  s.Field("m_CurrencyAmountText", &RewardAnimator::m_CurrencyAmountText);
  s.Field("m_SpawnFeedbacks", &RewardAnimator::m_SpawnFeedbacks);
  s.Field("m_ReachTargetFeedback", &RewardAnimator::m_ReachTargetFeedback);
  s.Field("m_SpawnRadius", &RewardAnimator::m_SpawnRadius).Min(0);
  s.Field("m_PrettyValue", &RewardAnimator::m_PrettyValue);
  s.Field("m_AmountPrefix", &RewardAnimator::m_AmountPrefix);
  s.Field("m_ScaleCurve", &RewardAnimator::m_ScaleCurve);
  s.Field("m_MoveRadiusSpeed", &RewardAnimator::m_MoveRadiusSpeed).Min(0);
  s.Field("m_MoveTargetSpeed", &RewardAnimator::m_MoveTargetSpeed).Min(0);
  s.Field("m_CurrencyUpdateSpeed", &RewardAnimator::m_CurrencyUpdateSpeed).Min(0);
  s.Field("m_BeforeSpawnDelay", &RewardAnimator::m_BeforeSpawnDelay).Min(0);
  s.Field("m_BeforeMoveDelay", &RewardAnimator::m_BeforeMoveDelay);
  s.Field("m_PerCurrencyDelay", &RewardAnimator::m_PerCurrencyDelay).Min(0);
  s.Field("m_CurrencyUpdateDelay", &RewardAnimator::m_CurrencyUpdateDelay).Min(0);
}

void RewardAnimator::OnCreate() {
  UI::NumberText::PrepareGlyphs();
  // Room for a run of the whole pool (and the last icon's second flight) up front.
  const Pool::ObjectPooler* pool = m_Pool.Get();
  // A pool of 10 reserves 11 places. The floor of 1 keeps a zero or negative PoolSize from turning
  // into a huge unsigned size.
  const size_t size = pool ? static_cast<size_t>(std::max(pool->PoolSize, 1)) + 1 : 1;
  m_Flights.reserve(size);
  m_Icons.reserve(size);
}

void RewardAnimator::OnEnable() {
  if (Engine::UiText* text = m_CurrencyAmountText.Get()) text->m_Text.clear();
  m_AmountWait = m_CurrencyUpdateDelay;
  m_AmountTime = 0.0f;
  m_AmountRunning = true;
  // -1 matches no real amount, so the first pass writes the text even when the amount is 0.
  m_AmountShown = -1;
}

void RewardAnimator::OnDisable() {
  m_AmountRunning = false;
  // Disabling in mid-run still calls the completion callback, so whoever waits for it isn't left
  // hanging.
  if (m_Spawning) Finish();
}

void RewardAnimator::StartAnim(Callback _onStart, Callback _onComplete) {
  DOSpawnCurrency(std::move(_onStart), std::move(_onComplete));
}

void RewardAnimator::DOSpawnCurrency(Callback _onStart, Callback _onComplete) {
  // The earlier run must end before the new callbacks are stored; otherwise Finish would call the
  // new completion in place of the old one.
  if (m_Spawning) Finish();
  m_OnStart = std::move(_onStart);
  m_OnComplete = std::move(_onComplete);
  m_SpawnWait = m_BeforeSpawnDelay;
  m_Spawning = true;
  m_Spawned = false;
  m_Flights.clear();
  m_Icons.clear();
}

// Phase 0 waits for its delay, 1 spreads out from the spawn point, 2 flies to the target and 3 has
// landed, so only 1 and 2 count as moving.
size_t RewardAnimator::ActiveFlights() const {
  return static_cast<size_t>(
      std::count_if(m_Flights.begin(), m_Flights.end(), [](const Flight& f) { return f.phase == 1 || f.phase == 2; }));
}

// An xorshift generator: the top 24 bits of the 64-bit state, divided by 2^24, give a value from 0
// up to but not including 1. The state must not be zero, since zero only ever yields zero.
float RewardAnimator::NextRandom() {
  m_Random ^= m_Random << 13;
  m_Random ^= m_Random >> 7;
  m_Random ^= m_Random << 17;
  return static_cast<float>(m_Random >> 40) / static_cast<float>(1ull << 24);
}

void RewardAnimator::OnFrame() {
  const float dt = Engine::Time::DeltaTime();
  if (Engine::Keyboard::GetKeyDown(Engine::Key::A)) AddTestCoins();
  // Comes before the m_Spawning check because the count-up goes on without a run.
  StepAmount(dt);
  if (!m_Spawning) return;
  if (!m_Spawned) {
    m_SpawnWait -= dt;
    if (m_SpawnWait > 0.0f) return;
    Pool::ObjectPooler* pool = m_Pool.Get();
    const Engine::SceneObject* spawn = m_SpawnPoint.Get();
    m_Spawned = true;
    if (!pool || !spawn) {
      Finish();
      return;
    }
    for (int i = 0; i < pool->PoolSize; ++i) {
      Engine::SceneObject* icon = pool->GetPooledGameObject();
      // When the pool gives out early, the run carries on with the icons it has.
      if (!icon) break;
      icon->GetTransform().SetPosition(spawn->GetTransform().Position());
      icon->GetTransform().SetRotation(spawn->GetTransform().Rotation());
      icon->SetActive(true);
      m_Icons.emplace_back(icon);
      Flight flight;
      flight.icon = Engine::Ref<Engine::SceneObject>(icon);
      // Staggers the starts: with a delay of 0.1, icon 0 leaves at once and icon 3 after 0.3
      // seconds.
      flight.delay = m_PerCurrencyDelay * static_cast<float>(i);
      m_Flights.push_back(flight);
      // Called once, with the first icon, so a pool that yields none never triggers it.
      if (i == 0 && m_OnStart) m_OnStart();
    }
    // The last icon flies a second time alongside its first flight; its arrival ends the run.
    if (!m_Flights.empty()) {
      // The copy shares icon and delay but draws its own random spread. Being later in the list,
      // it is stepped last and decides where the icon stands in each frame.
      Flight last = m_Flights.back();
      m_Flights.push_back(last);
    }
  }
  for (Flight& flight : m_Flights) StepFlight(flight, dt);
  // Checking the last entry is enough: it has the longest delay and all flights share the same
  // speeds. An empty list means that the pool gave no icons.
  if (m_Flights.empty() || m_Flights.back().phase == 3) Finish();
}

void RewardAnimator::AddTestCoins() {
  if (auto* player = Data::Local::PlayerData::Instance())
    player->IncreaseInGameCoin(TEST_COINS, "test", false, nullptr);
  // A run under way (the level-complete screen's) goes on: starting afresh would end it and call
  // its completion before its icons are home.
  if (!m_Spawning) DOSpawnCurrency(nullptr, nullptr);
}

// Moves one flight on by a frame. A finished phase falls through into the next, so no frame is
// lost between them.
void RewardAnimator::StepFlight(Flight& flight, float dt) {
  Engine::SceneObject* icon = flight.icon.Get();
  if (!icon || flight.phase == 3) {
    // An icon that no longer exists counts as landed; otherwise a run waiting on it would never
    // end.
    flight.phase = 3;
    return;
  }
  Engine::Transform& transform = icon->GetTransform();
  if (flight.phase == 0) {
    flight.delay -= dt;
    if (flight.delay > 0.0f) return;
    if (Engine::FeedbackPlayer* feedback = m_SpawnFeedbacks.Get()) feedback->PlayFeedbacks();
    const Engine::SceneObject* spawn = m_SpawnPoint.Get();
    flight.from = spawn ? spawn->GetTransform().Position() : transform.Position();
    // A point inside the unit circle, by rejection.
    float x = 0.0f, y = 0.0f;
    // (0.9, 0.8) is drawn again because 0.81 + 0.64 exceeds 1, while (0.6, 0.5) is kept at 0.61.
    // After eight draws the last point is used as it is.
    for (int tries = 0; tries < 8; ++tries) {
      x = NextRandom() * 2.0f - 1.0f;
      y = NextRandom() * 2.0f - 1.0f;
      if (x * x + y * y <= 1.0f) break;
    }
    flight.to = flight.from + Vector3(x * m_SpawnRadius, y * m_SpawnRadius, 0.0f);
    flight.angles = transform.LocalEulerAngles();
    flight.spin = std::floor(NextRandom() * 360.0f);
    flight.t = 0.0f;
    flight.phase = 1;
  }
  if (flight.phase == 1) {
    if (flight.t < 1.0f) {
      const float s = std::clamp(flight.t, 0.0f, 1.0f);
      transform.SetPosition(flight.from + (flight.to - flight.from) * s);
      transform.SetLocalEulerAngles(flight.angles + (Vector3(0.0f, 0.0f, flight.spin) - flight.angles) * s);
      flight.t += m_MoveRadiusSpeed * dt;
      return;
    }
    // Starts from where the icon really stands: the last spread step was drawn with t below 1, so
    // starting from `to` would make it jump.
    flight.from = transform.Position();
    flight.angles = transform.LocalEulerAngles();
    const Engine::SceneObject* target = m_TargetPoint.Get();
    // From here `spin` holds the target's z angle instead of the random one.
    flight.spin = target ? target->GetTransform().EulerAngles().z : 0.0f;
    flight.t = 0.0f;
    flight.phase = 2;
  }
  if (flight.t < 1.0f) {
    const float s = std::clamp(flight.t, 0.0f, 1.0f);
    const Engine::SceneObject* target = m_TargetPoint.Get();
    // Read anew each frame, so the icon follows a moving target. Without a target it stays put,
    // but t still runs on and the run can end.
    const Vector3 to = target ? target->GetTransform().Position() : flight.from;
    transform.SetPosition(flight.from + (to - flight.from) * s);
    transform.SetLocalEulerAngles(flight.angles + (Vector3(0.0f, 0.0f, flight.spin) - flight.angles) * s);
    const float scale = m_ScaleCurve.Length() ? m_ScaleCurve.Evaluate(flight.t) : 1.0f;
    transform.SetLocalScale(Vector3(scale));
    flight.t += m_MoveTargetSpeed * dt;
    return;
  }
  flight.phase = 3;
  // Plays once per landed flight, so the last icon sets it off for both of its flights.
  if (Engine::FeedbackPlayer* feedback = m_ReachTargetFeedback.Get()) feedback->PlayFeedbacks();
}

void RewardAnimator::Finish() {
  m_Spawning = false;
  for (const auto& ref : m_Icons)
    if (Engine::SceneObject* icon = ref.Get()) icon->SetActive(false);
  // Both lists are emptied before the callback runs, so a run started from it isn't wiped here.
  m_Icons.clear();
  m_Flights.clear();
  // The callback may start another run: take it out first.
  Callback done = std::move(m_OnComplete);
  m_OnComplete = nullptr;
  m_OnStart = nullptr;
  if (done) done();
}

void RewardAnimator::StepAmount(float dt) {
  if (!m_AmountRunning) return;
  if (m_AmountWait > 0.0f) {
    m_AmountWait -= dt;
    return;
  }
  const Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
  const int64_t earned = player ? player->m_Data.m_InGameCurrencies.m_Coin.m_Value : 0;
  const float t = std::min(m_AmountTime, 1.0f);
  // With 250 earned and t at 0.5 the text shows 125. The product is taken in double because float
  // can't hold every whole number above 16,777,216.
  const int64_t shown = std::llround(static_cast<double>(earned) * t);
  if (shown != m_AmountShown) {
    m_AmountShown = shown;
    Engine::UiText* text = m_CurrencyAmountText.Get();
    // A plain zero prints as nothing: the text reads the prefix alone.
    if (shown == 0 && !m_PrettyValue && text)
      text->m_Text.assign(m_AmountPrefix);
    else
      UI::NumberText::Write(text, shown, m_PrettyValue, m_AmountPrefix);
  }
  m_AmountTime += m_CurrencyUpdateSpeed * dt;
  // Running on past 1 leaves passes where t is held at 1 and the full amount is shown: at steps of
  // 0.04 these include 1.04 and 1.08, and the count stops at 1.12.
  if (m_AmountTime >= 1.1f) m_AmountRunning = false;
}

}  // namespace Orvane::Plugins::RewardAnimator
