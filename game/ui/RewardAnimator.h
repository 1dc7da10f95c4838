#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class SceneObject;
class UiText;
}  // namespace Orvane::Engine
namespace Orvane::Plugins::Pool {
class ObjectPooler;
}

namespace Orvane::Plugins::RewardAnimator {

// The level-end coin reward: after m_BeforeSpawnDelay, each of the pool's PoolSize coin icons
// (m_PerCurrencyDelay apart) leaves the spawn point, scatters to a random point within
// m_SpawnRadius, then flies to the target point (the coin counter), scaled by m_ScaleCurve;
// the last icon flies twice, and when it is home every icon goes back to the pool. Meanwhile
// the amount text counts up the level's coins (m_AmountPrefix and the amount; the box it sits
// in shows a coin, so the interface gives "+" rather than a "$"). All of it is stepped on
// OnFrame over kept lists, so a run allocates nothing once the pool is filled. While it is
// enabled the A key adds TEST_COINS to the level's coins and flies a burst (testers' shortcut).
class RewardAnimator : public Engine::Component {
 public:
  static constexpr int32_t TEST_COINS = 250;

  Engine::Ref<Engine::SceneObject> m_SpawnPoint;
  Engine::Ref<Engine::SceneObject> m_TargetPoint;
  Engine::Ref<Pool::ObjectPooler> m_Pool;
  Engine::Ref<Engine::UiText> m_CurrencyAmountText;
  Engine::Ref<Engine::FeedbackPlayer> m_SpawnFeedbacks;
  Engine::Ref<Engine::FeedbackPlayer> m_ReachTargetFeedback;
  float m_SpawnRadius = 150.0f;
  bool m_PrettyValue = true;
  std::string m_AmountPrefix = "$";
  Engine::AnimationCurve m_ScaleCurve;
  float m_MoveRadiusSpeed = 4.0f;
  float m_MoveTargetSpeed = 2.0f;
  float m_CurrencyUpdateSpeed = 1.0f;
  float m_BeforeSpawnDelay = 0.0f;
  float m_BeforeMoveDelay = 0.0f;
  float m_PerCurrencyDelay = 0.02f;
  float m_CurrencyUpdateDelay = 1.0f;

  using Callback = std::function<void()>;

  static void Describe(Engine::Schema<RewardAnimator>& s);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void StartAnim(Callback _onStart, Callback _onComplete);
  // The spawn run; its callbacks run after the first icon is set moving and once every icon
  // is home.
  void DOSpawnCurrency(Callback _onStart, Callback _onComplete);
  bool IsRunning() const { return m_Spawning; }
  // Flights under way, for tests.
  size_t ActiveFlights() const;

 private:
  struct Flight {
    Engine::Ref<Engine::SceneObject> icon;
    float delay = 0.0f;
    // 0 waiting, 1 scattering, 2 flying, 3 home.
    int phase = 0;
    float t = 0.0f;
    Engine::Vector3 from{0.0f}, to{0.0f}, angles{0.0f};
    float spin = 0.0f;
  };
  void AddTestCoins();
  void StepFlight(Flight& flight, float deltaTime);
  void StepAmount(float deltaTime);
  void Finish();
  float NextRandom();

  std::vector<Flight> m_Flights;
  std::vector<Engine::Ref<Engine::SceneObject>> m_Icons;
  Callback m_OnStart, m_OnComplete;
  float m_SpawnWait = 0.0f;
  bool m_Spawning = false;
  bool m_Spawned = false;
  // The amount count: time left before it starts, progress.
  float m_AmountWait = 0.0f;
  float m_AmountTime = 0.0f;
  bool m_AmountRunning = false;
  int64_t m_AmountShown = -1;
  uint64_t m_Random = 0x9E3779B97F4A7C15ull;
};

}  // namespace Orvane::Plugins::RewardAnimator
