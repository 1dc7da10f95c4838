/*
 * Answers hits with physics balls from a pool and a gauge that raises how many fall. Damage first
 * advances the gauge through IncreaseValue, which may call Evolve, then GeneratePlinkoBall hands
 * out balls for the level now current. Setup copies the current and next level records, and the
 * gauge, its drain and the drop count all read those copies, so it must follow any change of
 * m_CurrentLevel. OnFrame takes back balls that are due, drains the gauge and shows it.
 */
#include "game/track/gates/PlinkoGate.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CoreSlider.h"
#include "game/data/PlayableLimits.h"
#include "game/flow/LevelManager.h"
#include "game/shooting/Bullet.h"
#include "game/track/ModuleDamageable.h"

namespace Orvane::RunnerGenerator {

namespace {
// The push of a dropped ball: down by 100 to 500, sideways by up to 500 either way (a force over
// one step).
constexpr float PUSH_DOWN_MIN = 100.0f, PUSH_DOWN_MAX = 500.0f, PUSH_SIDE = 500.0f;
}  // namespace

void PlinkoGate::GateData::Describe(Engine::Schema<GateData>& s) {
  s.Field("m_TriggerValue", &GateData::m_TriggerValue);
  s.Field("m_CloneCount", &GateData::m_CloneCount).Range(0, Data::PlayableLimits::MAX_CLONE_UPGRADE);
}

void PlinkoGate::Describe(Engine::Schema<PlinkoGate>& s) {
  s.Inherit<GateDefault>();
  s.Field("m_GateDataList", &PlinkoGate::m_GateDataList);
  s.Field("m_PlinkoBall", &PlinkoGate::m_PlinkoBall);
  s.Field("m_SpawnPoint", &PlinkoGate::m_SpawnPoint);
  s.Field("m_ValueDecreaseMultiplier", &PlinkoGate::m_ValueDecreaseMultiplier).Min(0);
  s.Field("m_BallLifetime", &PlinkoGate::m_BallLifetime).Min(0);
  s.Field("m_GaugeSlider", &PlinkoGate::m_GaugeSlider);
}

void PlinkoGate::OnValidate(Engine::LoadIssues& issues) {
  GateDefault::OnValidate(issues);
  if (m_GateDataList.empty()) issues.Error("m_GateDataList", "needs at least one level");
  if (!m_PlinkoBall) issues.Error("m_PlinkoBall", "names no ball template");
}

// Clamps the index, so the level after the last is the last again. An empty list gives a default
// record: mark 10, one ball.
const PlinkoGate::GateData& PlinkoGate::Level(int32_t index) const {
  static const GateData none;
  if (m_GateDataList.empty()) return none;
  return m_GateDataList[static_cast<size_t>(std::clamp<int32_t>(index, 0, m_GateDataList.size() - 1))];
}

void PlinkoGate::OnStart() {
  GateDefault::OnStart();
  Setup();
  PrepareBalls();
}

void PlinkoGate::PrepareBalls() {
  Engine::SceneObject* container = &GetSceneObject();
  if (const Managers::LevelManager* level = Managers::LevelManager::Instance())
    if (Engine::SceneObject* pool = level->m_PoolObjectsContainer.Get()) container = pool;
  m_Balls.Fill(m_PlinkoBall, PREPARED_BALLS, *container);
  // The board holds them all at once when they are all out.
  if (Engine::SceneObject* board = m_Container.Get()) board->ReserveChildren(board->Children().size() + PREPARED_BALLS);
}

// On the last level both copies are the same record, which OnFrame shows as a full gauge.
void PlinkoGate::Setup() {
  m_CurrentGateData = Level(m_CurrentLevel);
  m_NextGateData = Level(m_CurrentLevel + 1);
}

void PlinkoGate::OnFrame() {
  // Runs whatever the gate's state, so balls still come back after it has been passed.
  m_Balls.ReturnDue();
  if (m_State == State::None) DecreaseValue();
  if (CoreSlider* gauge = m_GaugeSlider.Get()) {
    const float from = static_cast<float>(m_CurrentGateData.m_TriggerValue);
    const float span = static_cast<float>(m_NextGateData.m_TriggerValue) - from;
    // With marks 10 and 20, a value of 14 shows as 0.4.
    gauge->SetValue(span > 0.0f ? std::clamp((m_FixedValue - from) / span, 0.0f, 1.0f) : 1.0f);
  }
}

// The clamp also raises: a gauge starting at 0 under a first mark of 10 is lifted to 10 by the
// first drain. The max keeps the bounds in order when a later level has a lower mark.
void PlinkoGate::DecreaseValue() {
  const float low = static_cast<float>(m_CurrentGateData.m_TriggerValue);
  const float high = std::max(low, static_cast<float>(m_NextGateData.m_TriggerValue));
  m_FixedValue = std::clamp(m_FixedValue - Engine::Time::DeltaTime() * m_ValueDecreaseMultiplier, low, high);
}

void PlinkoGate::Hint(TrackHint& out) const {
  GateDefault::Hint(out);
  out.m_ValuePerHit = 0.0f;
}

void PlinkoGate::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  // Without a module in use the hit is dropped before even the base class sees it.
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module || !module->m_UseModule) return;
  Interactable::Damage(bullet, hitPoint);
  if (m_IsQuestionMark) {
    HitQuestionMark();
    return;
  }
  // Comes before the balls, so the hit that reaches a level already drops that level's number:
  // with marks 10 and 20 for 1 and 3 balls, a hit at 19 drops 3.
  IncreaseValue(bullet ? bullet->m_Value : 0.0f);
  GeneratePlinkoBall();
}

// The amount is ignored and a hit adds one point. On the last level the next mark is the current
// one, so a gauge standing at it calls Evolve again, which repeats that level.
void PlinkoGate::IncreaseValue(float) {
  if (m_State == State::Interacted || m_State == State::Broken) return;
  if (m_FixedValue + 1.0f >= static_cast<float>(m_NextGateData.m_TriggerValue))
    Evolve();
  else
    m_FixedValue += 1.0f;
}

void PlinkoGate::Evolve() {
  // The inner max keeps the upper bound at 0 for an empty list.
  m_CurrentLevel = std::clamp<int32_t>(m_CurrentLevel + 1, 0, std::max<int32_t>(0, m_GateDataList.size() - 1));
  Setup();
  // The next frame's drain brings it up to the new level's mark.
  m_FixedValue = 0.0f;
}

void PlinkoGate::GeneratePlinkoBall() {
  const Engine::SceneObject* point = m_SpawnPoint.Get();
  const Engine::Vector3 at = point ? point->GetTransform().Position() : GetTransform().Position();
  Engine::SceneObject* container = m_Container.Get();
  Engine::Transform* parent = container ? &container->GetTransform() : nullptr;
  // Sideways follows the gate's own right, so the balls spread along its face even where it is
  // turned.
  const Engine::Vector3 down(0.0f, -1.0f, 0.0f), right = GetTransform().Right();
  for (int32_t i = 0; i < m_CurrentGateData.m_CloneCount; ++i) {
    Engine::SceneObject* ball = m_Balls.TakeWaiting(at, Engine::Quaternion(1, 0, 0, 0), parent);
    // The pool has no ball waiting, so the rest of this hit's balls are left out and only those
    // handed out are counted.
    if (!ball) return;
    ++m_Dropped;
    if (auto* body = ball->Get<Engine::Rigidbody>()) {
      // A ball handed out again starts at rest, as a new one would.
      body->SetVelocity(Engine::Vector3(0.0f));
      body->SetAngularVelocity(Engine::Vector3(0.0f));
      // Pushed after the velocities are cleared, so no speed from an earlier drop is carried over.
      body->AddForce(down * Engine::Random::Range(PUSH_DOWN_MIN, PUSH_DOWN_MAX) +
                     right * Engine::Random::Range(-PUSH_SIDE, PUSH_SIDE));
    }
    // Schedules the return that ReturnDue carries out. With a lifetime of 0 nothing is scheduled,
    // and the ball comes back only through TakeBackBall.
    if (m_BallLifetime > 0.0f) m_Balls.Return(*ball, m_BallLifetime);
  }
}

}  // namespace Orvane::RunnerGenerator
