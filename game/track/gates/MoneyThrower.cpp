/*
 * Turns bullet hits into a gauge that throws buff tokens at evenly spaced marks. Setup builds the
 * marks, records the basket's start and fills the token pool, and the later steps rely on all
 * three. Damage feeds IncreaseValue, which throws through Drop on reaching the next mark and
 * schedules Evolve, the step that moves the current and next marks on or breaks the machine.
 * m_FixedValue is the real gauge and m_LerpValue a smoothed copy: OnFrame moves the copy, shows it
 * through UpdateIndicator, then drains the real one. Colour, scale and spin changes run as
 * routines beside this.
 */
#include "game/track/gates/MoneyThrower.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreSlider.h"
#include "game/flow/LevelManager.h"
#include "game/runner/TrackPlacement.h"
#include "game/track/pickups/CollectableBuff.h"

namespace Orvane::RunnerGenerator {

namespace {
// Throws of one machine (each hands out coins).
constexpr int32_t MAX_DROPS = 1000;
// An empty reference is simply skipped, so a machine works without feedbacks.
void Play(const Engine::Ref<Engine::FeedbackPlayer>& feedback) {
  if (Engine::FeedbackPlayer* player = feedback.Get()) player->PlayFeedbacks();
}
}  // namespace

void MoneyThrower::GateData::Describe(Engine::Schema<GateData>& s) {
  s.Field("m_TriggerValue", &GateData::m_TriggerValue);
  s.Field("m_BasketY", &GateData::m_BasketY);
}

void MoneyThrower::Describe(Engine::Schema<MoneyThrower>& s) {
  s.Inherit<Interactable>();
  s.Field("m_DropType", &MoneyThrower::m_DropType).Names({"Money", "FireRate", "Damage", "Range"});
  s.Field("m_Value", &MoneyThrower::m_Value);
  s.Field("m_DropPoint", &MoneyThrower::m_DropPoint);
  s.Field("m_Preset", &MoneyThrower::m_Preset);
  s.Field("m_Basket", &MoneyThrower::m_Basket);
  s.Field("m_MachineRenderer", &MoneyThrower::m_MachineRenderer);
  s.Field("m_MachineSideRenderers", &MoneyThrower::m_MachineSideRenderers);
  s.Field("m_LampRenderer", &MoneyThrower::m_LampRenderer);
  s.Field("m_ButtonRenderer", &MoneyThrower::m_ButtonRenderer);
  s.Field("m_FillableBalls", &MoneyThrower::m_FillableBalls);
  s.Field("m_IndicatorSlider", &MoneyThrower::m_IndicatorSlider);
  s.Field("m_DropPushPower", &MoneyThrower::m_DropPushPower);
  s.Field("m_DropRotatePower", &MoneyThrower::m_DropRotatePower);
  s.Field("m_TotalDropCount", &MoneyThrower::m_TotalDropCount).Max(MAX_DROPS);
  s.Field("m_TotalHitCount", &MoneyThrower::m_TotalHitCount).Min(0);
  // A negative rate would make the gauge fill by itself instead of draining.
  s.Field("m_ValueDecreaseMultiplier", &MoneyThrower::m_ValueDecreaseMultiplier).Min(0);
  s.Field("m_DamageFeedback", &MoneyThrower::m_DamageFeedback);
  s.Field("m_BreakFeedback", &MoneyThrower::m_BreakFeedback);
  // IncreaseValue invokes Evolve by this name, so the two strings must stay the same.
  s.Method("Evolve", &MoneyThrower::Evolve);
}

void MoneyThrower::OnValidate(Engine::LoadIssues& issues) {
  // Checked first, because the preset lookup below needs a drop type that is in range.
  if (m_DropType < Data::DropType::Money || m_DropType > Data::DropType::Range) {
    issues.Error("m_DropType", "must be 0 (Money), 1 (FireRate), 2 (Damage) or 3 (Range)");
    m_DropType = Data::DropType::Money;
  }
  if (!m_Preset)
    issues.Error("m_Preset", "names no CloneGatePreset");
  else if (!m_Preset->GetTypeParameters(m_DropType))
    issues.Error("m_Preset", "\"" + m_Preset->AssetName() + "\" has no entry for the thrower's m_DropType " +
                                 Data::DropTypeName(m_DropType));
  if (m_TotalDropCount < 1) {
    issues.Error("m_TotalDropCount", "a machine throws at least once");
    m_TotalDropCount = 1;
  }
}

// Clamps the index, so asking for the mark after the last one gives the last again. With no marks
// built it returns a shared zero mark. The result refers into m_GateDataList, which Setup clears,
// so callers keep copies.
const MoneyThrower::GateData& MoneyThrower::Mark(int32_t index) const {
  static const GateData none;
  if (m_GateDataList.empty()) return none;
  return m_GateDataList[static_cast<size_t>(std::clamp<int32_t>(index, 0, m_GateDataList.size() - 1))];
}

void MoneyThrower::OnStart() { Setup(); }

// The marks must exist before Mark is asked for the current pair, and the basket's start must be
// read before UpdateIndicator first moves it: run again later, this would take a lowered basket as
// the start.
void MoneyThrower::Setup() {
  const int32_t drops = std::max(m_TotalDropCount, 1);
  m_GateDataList.clear();
  // One more mark than throws, since the first stands at zero. With 20 hits and 4 throws the marks
  // are 0, 5, 10, 15 and 20, and the basket heights 0, -1.25, -2.5, -3.75 and -5.
  for (int32_t i = 0; i <= drops; ++i)
    m_GateDataList.push_back({static_cast<float>(m_TotalHitCount) / static_cast<float>(drops) * static_cast<float>(i),
                              -BASKET_DROP / static_cast<float>(drops) * static_cast<float>(i)});
  m_CurrentGateData = Mark(m_CurrentLevel);
  m_NextGateData = Mark(m_CurrentLevel + 1);
  if (Engine::SceneObject* basket = m_Basket.Get()) m_BasketStart = basket->GetTransform().LocalPosition();
  SetBalls();
  UpdateGateColor();
  PrepareTokens();
}

// One token for each throw. Without a preset entry or a drop template nothing is made, and Drop
// then only flashes the lamp.
void MoneyThrower::PrepareTokens() {
  const Data::CloneGatePreset::TypeParameters* entry = m_Preset ? m_Preset->GetTypeParameters(m_DropType) : nullptr;
  if (!entry || !entry->m_DropObject) return;
  Engine::SceneObject* container = &GetSceneObject();
  if (const Managers::LevelManager* level = Managers::LevelManager::Instance())
    if (Engine::SceneObject* pool = level->m_PoolObjectsContainer.Get()) container = pool;
  m_Tokens.Fill(entry->m_DropObject, std::max(m_TotalDropCount, 1), *container);
}

void MoneyThrower::UpdateGateColor() {
  const Data::CloneGatePreset::TypeParameters* entry = m_Preset ? m_Preset->GetTypeParameters(m_DropType) : nullptr;
  if (!entry) return;
  if (Engine::MeshRenderer* machine = m_MachineRenderer.Get()) machine->SetColor("_BaseColor", entry->m_ObjectColor);
  for (const auto& ref : m_MachineSideRenderers)
    if (Engine::MeshRenderer* side = ref.Get()) side->SetColor("_BaseColor", entry->m_ObjectColor);
}

// Empty references are dropped before sorting, because the comparison reads each ball's transform
// unchecked. The three lists share one index, so they are rebuilt together.
void MoneyThrower::SetBalls() {
  m_CurrentFillableBalls.clear();
  for (const auto& ball : m_FillableBalls)
    if (ball) m_CurrentFillableBalls.push_back(ball);
  std::stable_sort(m_CurrentFillableBalls.begin(), m_CurrentFillableBalls.end(), [](const auto& a, const auto& b) {
    return a.Get()->GetTransform().Position().y < b.Get()->GetTransform().Position().y;
  });
  // Must come before the handles are overwritten, or the old routines would go on scaling balls
  // with nothing left to stop them.
  for (const Engine::RoutineHandle& handle : m_BallRoutines) StopRoutine(handle);
  m_BallRoutines.assign(m_CurrentFillableBalls.size(), Engine::RoutineHandle{});
  m_FillableBallStates.assign(m_CurrentFillableBalls.size(), FillState::Unscaling);
  for (size_t i = 0; i < m_CurrentFillableBalls.size(); ++i) StartScale(i, FillState::Unscaling);
}

// Stops the ball's running routine first, so that two never pull its scale in opposite directions.
// The index must be valid in all three ball lists.
void MoneyThrower::StartScale(size_t index, FillState state) {
  StopRoutine(m_BallRoutines[index]);
  m_FillableBallStates[index] = state;
  m_BallRoutines[index] =
      StartRoutine(IE_Scale(m_CurrentFillableBalls[index], Engine::Vector3(state == FillState::Scaling ? 1.0f : 0.0f)));
}

void MoneyThrower::OnFrame() {
  // Closes a share of the gap each frame: at 60 frames a second about a sixth. The clamp makes a
  // frame longer than 0.1 seconds land on the value instead of overshooting it.
  m_LerpValue += (m_FixedValue - m_LerpValue) * std::clamp(Engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
  UpdateIndicator();
  if (m_State == State::None) DecreaseValue();
}

// The current mark is the floor, so progress past a throw is never lost: at mark 5, a gauge of
// 5.005 drained by 0.01 stays at 5. The upper bound goes through max because clamp needs its
// bounds in order.
void MoneyThrower::DecreaseValue() {
  m_FixedValue =
      std::clamp(m_FixedValue - Engine::Time::DeltaTime() * m_ValueDecreaseMultiplier, m_CurrentGateData.m_TriggerValue,
                 std::max(m_CurrentGateData.m_TriggerValue, m_NextGateData.m_TriggerValue));
}

void MoneyThrower::UpdateIndicator() {
  const float span = m_NextGateData.m_TriggerValue - m_CurrentGateData.m_TriggerValue;
  // Just after Evolve the smoothed value still lags behind the new mark, so this can be negative,
  // and that keeps the basket from jumping. With marks 0, 5 and 10 and a value of 4.5, the offset
  // is -1.25 * 0.9 = -1.125 before the change and -1.25 + -1.25 * -0.1 = -1.125 after it. Marks
  // that coincide count as full.
  const float f = span > 0.0f ? (m_LerpValue - m_CurrentGateData.m_TriggerValue) / span : 1.0f;
  if (CoreSlider* slider = m_IndicatorSlider.Get()) slider->SetValue(f);
  if (Engine::SceneObject* basket = m_Basket.Get()) {
    Engine::Vector3 at = basket->GetTransform().LocalPosition();
    at.y = m_BasketStart.y + m_CurrentGateData.m_BasketY + (m_NextGateData.m_BasketY - m_CurrentGateData.m_BasketY) * f;
    basket->GetTransform().SetLocalPosition(at);
  }
  const float last = m_GateDataList.empty() ? 0.0f : m_GateDataList.back().m_TriggerValue;
  const size_t n = m_CurrentFillableBalls.size();
  // Balls to show grown, measured against the last mark and rounded down: a value of 10 out of 20
  // with 6 balls gives 3. The max keeps a negative number from being cast to an unsigned one.
  const size_t k = last > 0.0f ? static_cast<size_t>(std::max(0.0f, m_LerpValue / last * static_cast<float>(n))) : 0;
  for (size_t i = 0; i < n; ++i) {
    // Only a change of direction starts a routine; restarting it every frame would keep the
    // scaling from running its course.
    if (i < k && m_FillableBallStates[i] == FillState::Unscaling) StartScale(i, FillState::Scaling);
    if (i >= k && m_FillableBallStates[i] == FillState::Scaling) StartScale(i, FillState::Unscaling);
  }
}

// The worth already thrown is reported in every state; the per-hit figures only while the machine
// is untouched and has hits to count, which also avoids dividing by zero. A value of 10 with 4
// throws over 20 hits gives 2 per hit, and a gauge at 7 leaves a health of 13.
void MoneyThrower::Hint(TrackHint& out) const {
  out = TrackHint{};
  out.m_Roles = TrackHint::Target | TrackHint::Blocker;
  out.m_Offer = TrackHint::OfferOf(m_DropType);
  out.m_Value = m_Value * static_cast<float>(m_Drops);
  out.m_HalfWidth = ColliderHalfWidth(1.6f);
  if (m_State != State::None || m_TotalHitCount <= 0) return;
  out.m_ValuePerHit = m_Value * static_cast<float>(m_TotalDropCount) / static_cast<float>(m_TotalHitCount);
  out.m_Health = std::max(static_cast<float>(m_TotalHitCount) - m_FixedValue, 0.0f);
  out.m_HealthPerHit = 1.0f;
}

void MoneyThrower::Damage(Bullet*, const Engine::Vector3&) {
  if (m_State == State::Interacted || m_State == State::Broken || m_IsEvolving) return;
  IncreaseValue(0.0f);
  Play(m_DamageFeedback);
}

// The amount is ignored: a hit is worth one point whatever the bullet carries. With the next mark
// at 5, a gauge of 4 throws, while one drained to 3.9 reaches 4.9 and needs another hit.
void MoneyThrower::IncreaseValue(float) {
  if (m_State == State::Interacted || m_State == State::Broken) return;
  const float a = m_FixedValue + 1.0f;
  if (m_NextGateData.m_TriggerValue <= a) {
    Drop();
    m_FixedValue = a;
    // Makes Damage refuse hits until Evolve has run, so one mark cannot throw twice.
    m_IsEvolving = true;
    Invoke("Evolve", EVOLVE_DELAY);
  } else {
    m_FixedValue = a;
  }
}

void MoneyThrower::Evolve() {
  ++m_CurrentLevel;
  // With 4 throws there are 5 marks, so the fourth call ends here. m_IsEvolving stays set, and the
  // mark pair stays on the last stretch, so the gauge set below shows as full.
  if (m_CurrentLevel >= static_cast<int32_t>(m_GateDataList.size()) - 1) {
    Break();
    StartRoutine(IE_ColorChange(m_ButtonRenderer, Engine::Color(1, 0, 0, 1)));
    m_FixedValue = m_NextGateData.m_TriggerValue;
    return;
  }
  m_CurrentGateData = Mark(m_CurrentLevel);
  m_NextGateData = Mark(m_CurrentLevel + 1);
  // Marking the balls as shrinking lets the next UpdateIndicator start those below the progress
  // growing again, from whatever scale they have.
  for (size_t i = 0; i < m_BallRoutines.size(); ++i) {
    StopRoutine(m_BallRoutines[i]);
    m_BallRoutines[i] = {};
    m_FillableBallStates[i] = FillState::Unscaling;
  }
  m_IsEvolving = false;
}

void MoneyThrower::Break() {
  // Keeps the break feedback from playing a second time.
  if (m_State == State::Broken) return;
  Interactable::Break();
  Play(m_BreakFeedback);
}

void MoneyThrower::Drop() {
  // Comes before the checks, so the lamp flashes even when no token can be thrown.
  StartRoutine(IE_LampColorChange());
  const Data::CloneGatePreset::TypeParameters* entry = m_Preset ? m_Preset->GetTypeParameters(m_DropType) : nullptr;
  if (!entry || !entry->m_DropObject) return;
  const Engine::SceneObject* point = m_DropPoint.Get();
  const Engine::Transform& from = point ? point->GetTransform() : GetTransform();
  // A drop type changed since the start makes its tokens now.
  if (m_Tokens.Source().m_Template != entry->m_DropObject.m_Template) PrepareTokens();
  Engine::SceneObject* token = m_Tokens.Take(from.Position(), from.Rotation());
  if (!token) return;
  ++m_Drops;
  // Back towards the squad and within the lanes of the track where the machine stands (the
  // world's axes off a track).
  const TrackPlacement* placement = GetSceneObject().Get<TrackPlacement>();
  const bool onTrack = placement && placement->Track();
  const Engine::Vector3 back = onTrack ? -GetTransform().Forward() : Engine::Vector3(0, 0, -1);
  if (auto* buff = token->FindInChildren<CollectableBuff>(true)) {
    buff->m_Value = m_Value;
    if (onTrack) {
      buff->m_TrackRight = GetTransform().Right();
      // Takes the machine's sideways offset back out: standing 2 to the right of the centre line
      // with an offset of 2, it yields the centre line itself.
      buff->m_TrackCenter = GetTransform().Position() - buff->m_TrackRight * placement->m_Offset;
    }
  }
  if (auto* body = token->FindInChildren<Engine::Rigidbody>(true)) {
    body->AddForce(back * m_DropPushPower);
    StartRoutine(IE_Drop(body));
  }
}

// Holds a Ref rather than a pointer, because the body may be gone once the delay is over.
Engine::Routine MoneyThrower::IE_Drop(Engine::Ref<Engine::Rigidbody> body) {
  co_await Engine::Wait::Seconds(SPIN_DELAY);
  if (Engine::Rigidbody* b = body.Get()) b->AddTorque(Engine::Vector3(0, 1, 0) * m_DropRotatePower);
}

// The parameters are taken by value so that they outlive the caller's arguments across the waits.
// The renderer is looked up anew after each wait, since it may have been destroyed meanwhile.
Engine::Routine MoneyThrower::IE_ColorChange(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color color) {
  Engine::MeshRenderer* r = renderer.Get();
  if (!r) co_return;
  const Engine::Color from = r->BaseColor();
  for (float t = 0.0f; t < COLOR_SECONDS; t += Engine::Time::DeltaTime()) {
    if (Engine::MeshRenderer* live = renderer.Get())
      live->SetColor("_BaseColor", Engine::Color::Lerp(from, color, t / COLOR_SECONDS));
    co_await Engine::Wait::NextFrame();
  }
  // The loop ends before the blend reaches 1, so the exact colour is set here.
  if (Engine::MeshRenderer* live = renderer.Get()) live->SetColor("_BaseColor", color);
}

// Awaiting the first change makes the two run in turn, about 0.3 seconds each, with red blending
// from the green reached.
Engine::Routine MoneyThrower::IE_LampColorChange() {
  co_await IE_ColorChange(m_LampRenderer, Engine::Color(0, 1, 0, 1));
  co_await IE_ColorChange(m_LampRenderer, Engine::Color(1, 0, 0, 1));
}

// Starts from the ball's present scale, so a change of direction halfway does not jump.
Engine::Routine MoneyThrower::IE_Scale(Engine::Ref<Engine::SceneObject> ball, Engine::Vector3 target) {
  Engine::SceneObject* b = ball.Get();
  if (!b) co_return;
  const Engine::Vector3 from = b->GetTransform().LocalScale();
  for (float t = 0.0f; t < BALL_SECONDS; t += Engine::Time::DeltaTime()) {
    if (Engine::SceneObject* live = ball.Get())
      live->GetTransform().SetLocalScale(glm::mix(from, target, t / BALL_SECONDS));
    co_await Engine::Wait::NextFrame();
  }
  if (Engine::SceneObject* live = ball.Get()) live->GetTransform().SetLocalScale(target);
}

}  // namespace Orvane::RunnerGenerator
