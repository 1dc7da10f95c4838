/*
 * Keeps a signed number that hits raise and that passing turns into a change of a weapon
 * statistic. A bullet hit goes through Damage to HitQuestionMark or IncreaseValue, depending on
 * m_IsQuestionMark, and a change of the number ends in UpdateGateElements, which redraws texts,
 * icons and colours from the fields. The preset entry fetched through Parameters supplies two
 * separate scales, one for the number on show and one for the amount collected. OnInteraction
 * hands the collected amount to the runner's shoot data; Hint reports the same amount without
 * applying it.
 */
#include "game/track/gates/GateDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/Bullet.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/obstacles/Obstacle.h"

namespace Orvane::RunnerGenerator {

namespace {
// Darker shade of a sign colour: the outline of the number, so it reads in the gate's colour.
Engine::Color Outline(const Engine::Color& c) { return {c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, 1.0f}; }
}  // namespace

void GateDefault::Describe(Engine::Schema<GateDefault>& s) {
  s.Inherit<Gate>();
  s.Field("m_GateType", &GateDefault::m_GateType).Names({"Damage", "FireRate", "Range"});
  s.Field("m_Value", &GateDefault::m_Value);
  s.Field("m_IncreaseMultiplier", &GateDefault::m_IncreaseMultiplier);
  s.Field("m_Preset", &GateDefault::m_Preset);
  s.Field("m_TypeText", &GateDefault::m_TypeText);
  s.Field("m_IncreaseMultiplierText", &GateDefault::m_IncreaseMultiplierText);
  s.Field("m_ValueText", &GateDefault::m_ValueText);
  s.Field("m_TypeIcons", &GateDefault::m_TypeIcons);
  s.Field("m_RendererTops", &GateDefault::m_RendererTops);
  s.Field("m_RendererFrames", &GateDefault::m_RendererFrames);
  s.Field("m_IsQuestionMark", &GateDefault::m_IsQuestionMark);
  s.Field("m_QuestionHitCount", &GateDefault::m_QuestionHitCount).Min(0);
  s.Field("m_QuestionMark", &GateDefault::m_QuestionMark);
  s.Field("m_QuestionMarkColor", &GateDefault::m_QuestionMarkColor);
  s.Field("m_QuestionHitText", &GateDefault::m_QuestionHitText);
  s.Field("m_Ray", &GateDefault::m_Ray);
}

void GateDefault::OnValidate(Engine::LoadIssues& issues) {
  // Settled before the preset is checked: a type out of range becomes Damage, and the preset is
  // then asked for its Damage entry.
  if (m_GateType < Data::GateType::Damage || m_GateType > Data::GateType::Range) {
    issues.Error("m_GateType", "must be 0 (Damage), 1 (FireRate) or 2 (Range)");
    m_GateType = Data::GateType::Damage;
  }
  if (!m_Preset)
    issues.Error("m_Preset", "names no DefaultGatePreset");
  else if (!m_Preset->GetTypeParameters(m_GateType))
    issues.Error("m_Preset", "\"" + m_Preset->AssetName() + "\" has no entry for the gate's type " +
                                 Data::GateTypeName(m_GateType) + " (m_GateType " +
                                 std::to_string(static_cast<int>(m_GateType)) + ")");
  const std::pair<const char*, const Engine::Ref<Engine::Component>*> texts[] = {
      {"m_TypeText", &m_TypeText},
      {"m_IncreaseMultiplierText", &m_IncreaseMultiplierText},
      {"m_ValueText", &m_ValueText},
      {"m_QuestionHitText", &m_QuestionHitText}};
  // An empty reference passes, since each text is optional; one that is set must be a TextTarget,
  // or WriteText would silently skip it.
  for (const auto& [field, ref] : texts)
    if (*ref && !dynamic_cast<Engine::TextTarget*>(ref->Get()))
      issues.Error(field, "expected a component that shows text (a TextLabel)");
}

const Data::DefaultGatePreset::TypeParameters& GateDefault::Parameters() const {
  // One default entry shared by all gates, so callers get a usable reference even without a preset
  // or a matching entry.
  static const Data::DefaultGatePreset::TypeParameters fallback;
  const Data::DefaultGatePreset::TypeParameters* entry = m_Preset ? m_Preset->GetTypeParameters(m_GateType) : nullptr;
  return entry ? *entry : fallback;
}

void GateDefault::OnStart() {
  Gate::OnStart();
  // Runs even for a question-mark gate: it gives the frames the question-mark colour and switches
  // the type icons off, which SetQuestionMark does not do.
  UpdateGateElements();
  if (!m_IsQuestionMark) return;
  SetQuestionMark();
  // Whole balls per hit, rounded down. With 10 hits, 54 / 10 gives 5: ten hits hide 50 balls and
  // the last 4 vanish with the figure. With more than 54 hits the share is 0 and the balls stay
  // until the mark clears. The test for a positive count avoids a division by zero.
  questionBallsDeactiveCount = m_QuestionHitCount > 0 ? QUESTION_BALLS / m_QuestionHitCount : 0;
  questionBalls.clear();
  if (Engine::SceneObject* figure = m_QuestionMark.Get())
    for (const auto& ball : figure->Children()) questionBalls.emplace_back(ball.get());
}

std::string GateDefault::GetOperation() { return m_Value > 0.0f ? "+" : ""; }

void GateDefault::ShowObjectOf(const Engine::Ref<Engine::Component>& component, bool show) {
  if (Engine::Component* c = component.Get()) c->GetSceneObject().SetActive(show);
}

void GateDefault::WriteText(const Engine::Ref<Engine::Component>& target, const std::string& text) {
  // The cast yields null for an empty reference as well as for a component without text, so both
  // are skipped. Unchanged text is not set again.
  auto* shown = dynamic_cast<Engine::TextTarget*>(target.Get());
  if (shown && shown->Text() != text) shown->SetText(text);
}

void GateDefault::UpdateGateElements() {
  const Data::DefaultGatePreset::TypeParameters& type = Parameters();
  WriteText(m_TypeText, type.m_Title);
  // Redrawn on every hit: written through a fixed buffer, so a hit allocates nothing.
  char number[32];
  if (m_IncreaseMultiplierText) {
    Engine::NumberFormat::FormatGeneral(m_IncreaseMultiplier, 3, number, sizeof number);
    m_Text.assign(number);
    WriteText(m_IncreaseMultiplierText, m_Text);
  }
  // The shown number uses the indicator multiplier, not the collect multiplier: a value of 5 with
  // an indicator multiplier of 2 reads +10, whatever passing the gate adds. The sign in front is
  // chosen from the unscaled m_Value.
  Engine::NumberFormat::FormatGeneral(m_Value * type.m_IndicatorMultiplier, 3, number, sizeof number);
  m_Text.assign(GetOperation());
  m_Text.append(number);
  WriteText(m_ValueText, m_Text);
  if (auto* label = dynamic_cast<Engine::TextLabel*>(m_ValueText.Get()))
    label->m_OutlineColor = Outline(type.ColorFor(m_Value));
  // The position in the list is the gate type's number, so reordering the icons would show the
  // wrong one. Behind a question mark all of them are off.
  for (size_t i = 0; i < m_TypeIcons.size(); ++i)
    if (Engine::SceneObject* icon = m_TypeIcons[i].Get())
      icon->SetActive(!m_IsQuestionMark && i == static_cast<size_t>(m_GateType));

  const Engine::Color white = Engine::Color::White();
  // The two parts follow different signs: the tops that of the gain per hit, the frames that of
  // the number itself. A gate at -3 that gains 1 per hit has a negative frame under a positive
  // top.
  const Engine::Color& top = m_IsQuestionMark ? (m_IncreaseMultiplier > 0.0f ? m_QuestionMarkColor : white)
                                              : type.ColorFor(m_IncreaseMultiplier);
  const Engine::Color& frame = m_IsQuestionMark ? m_QuestionMarkColor : type.ColorFor(m_Value);
  for (const auto& ref : m_RendererTops)
    if (Engine::MeshRenderer* r = ref.Get()) r->SetColor("_BaseColor", top);
  for (const auto& ref : m_RendererFrames)
    if (Engine::MeshRenderer* r = ref.Get()) r->SetColor("_BaseColor", frame);
}

void GateDefault::SetQuestionMark() {
  if (Engine::SceneObject* figure = m_QuestionMark.Get()) figure->SetActive(true);
  ShowObjectOf(m_QuestionHitText, true);
  UpdateQuestionHitText();
  for (const auto* text : {&m_TypeText, &m_IncreaseMultiplierText, &m_ValueText}) ShowObjectOf(*text, false);
  if (Engine::SceneObject* ray = m_Ray.Get()) ray->SetActive(false);
  for (const auto& ref : m_RendererTops)
    if (Engine::MeshRenderer* r = ref.Get()) r->GetSceneObject().SetActive(false);
}

void GateDefault::RemoveQuestionMark() {
  if (Engine::SceneObject* figure = m_QuestionMark.Get()) figure->SetActive(false);
  ShowObjectOf(m_QuestionHitText, false);
  for (const auto* text : {&m_TypeText, &m_IncreaseMultiplierText, &m_ValueText}) ShowObjectOf(*text, true);
  if (Engine::SceneObject* ray = m_Ray.Get()) ray->SetActive(true);
  // Must be cleared before UpdateGateElements below, which reads it to choose the icons and
  // colours; otherwise the opened gate would keep its question-mark look.
  m_IsQuestionMark = false;
  for (const auto& ref : m_RendererTops)
    if (Engine::MeshRenderer* r = ref.Get()) r->GetSceneObject().SetActive(true);
  UpdateGateElements();
}

void GateDefault::UpdateQuestionHitText() {
  char digits[16];
  // A mark that starts with 0 hits stands until its first hit, which takes the count to -1; the
  // text still shows 0.
  std::snprintf(digits, sizeof digits, "%d", m_QuestionHitCount > 0 ? m_QuestionHitCount : 0);
  m_Text.assign(digits);
  WriteText(m_QuestionHitText, m_Text);
}

void GateDefault::HitQuestionMark() {
  // Takes balls from the front of the list, in the order of the figure's children, and stops early
  // once none are left.
  for (int32_t i = 0; i < questionBallsDeactiveCount && !questionBalls.empty(); ++i) {
    if (Engine::SceneObject* ball = questionBalls.front().Get()) ball->SetActive(false);
    questionBalls.erase(questionBalls.begin());
  }
  --m_QuestionHitCount;
  UpdateQuestionHitText();
  // From a count of 3 the hits leave 2, 1 and 0, and the third clears the mark. The call is
  // virtual, so a derived gate's own clearing runs.
  if (m_QuestionHitCount <= 0) RemoveQuestionMark();
}

void GateDefault::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  Interactable::Damage(bullet, hitPoint);
  if (m_IsQuestionMark)
    HitQuestionMark();
  else
    IncreaseValue();
}

void GateDefault::Damage(float increaseValue) {
  // Does not look at the question mark: a value fed in while the mark stands is added to the
  // hidden number and appears once the mark clears.
  m_Value += increaseValue;
  UpdateGateElements();
}

void GateDefault::IncreaseValue() {
  m_Value += m_IncreaseMultiplier;
  UpdateGateElements();
}

void GateDefault::Hint(TrackHint& out) const {
  // Starts from a fresh hint because the hits to open are summed with += below, first the question
  // mark's, then those of an unbroken lock in use.
  out = TrackHint{};
  out.m_Roles = TrackHint::Gate | TrackHint::Target;
  out.m_Offer = TrackHint::OfferOf(m_GateType);
  out.m_Value = CollectValue();
  // Scaled like CollectValue, so the two can be added up. A value of -2, gaining 1 per hit with a
  // collect multiplier of 0.5, offers -1 now and 0.5 more per hit: +1 after four hits.
  out.m_ValuePerHit = m_IncreaseMultiplier * Parameters().m_CollectMultiplier;
  if (m_IsQuestionMark) out.m_HitsToOpen += static_cast<float>(std::max(m_QuestionHitCount, 0));
  if (const Obstacle* lock = m_LockObstacle.Get(); m_UseLockObstacle && lock && lock->m_State != State::Broken) {
    TrackHint held;
    lock->Hint(held);
    out.m_HitsToOpen += held.HitsToBreak(1.0f);
  }
  out.m_HalfWidth = ColliderHalfWidth(2.0f);
}

float GateDefault::CollectValue() const { return m_Value * Parameters().m_CollectMultiplier; }

void GateDefault::ApplyTo(Game::RunnerShooterController::ShootData& s) const {
  // The shoot data takes a magnitude, and the sign picks the method: -4 with a collect multiplier
  // of 0.5 becomes a decrease of 2. Zero counts as an increase of 0.
  const float v = std::fabs(CollectValue());
  const bool down = m_Value < 0.0f;
  switch (m_GateType) {
    case Data::GateType::Damage:
      down ? s.DecreaseDamage(v) : s.IncreaseDamage(v);
      break;
    case Data::GateType::FireRate:
      down ? s.DecreaseFireRate(v) : s.IncreaseFireRate(v);
      break;
    case Data::GateType::Range:
      down ? s.DecreaseRange(v) : s.IncreaseRange(v);
      break;
  }
}

void GateDefault::OnInteraction(Engine::Collider& collider) {
  // Comes first, so the gate counts as passed and its alternatives close even when no level,
  // runner or shooter is found and no statistic changes.
  Gate::OnInteraction(collider);
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  Runner* runner = level ? level->GetRunner() : nullptr;
  Game::RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
  if (shooter) ApplyTo(shooter->m_ShootData);
}

}  // namespace Orvane::RunnerGenerator
