/*
 * Shows three shot statistics and pops up their changes during play. Each frame OnFrame() finds
 * the controller, writes the figures, then hands each value to Watch(), which compares it with
 * m_Last. The order damage, fire rate, range is shared by m_Last, the values array and the stat
 * numbers passed to Watch(). m_Seen remembers whose figures m_Last holds, so values of two
 * different controllers are not compared.
 */
#include "game/ui/ShootInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/ui/UiText.h"
#include "game/data/DefaultGatePreset.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/ui/ValueChangePopup.h"

namespace Orvane::Game {

namespace {
// The value with one decimal, written only when the text changes.
void ShowValue(Engine::UiText* text, float value) {
  if (!text) return;
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof(buffer), "%.1f", static_cast<double>(value));
  if (n <= 0) return;
  const std::string_view shown(buffer, static_cast<size_t>(n));
  if (text->m_Text != shown) text->AssignText(shown);
}

// Changes below this are float noise, not a change a player made.
constexpr float SMALLEST_CHANGE = 1e-4f;
// The gate colours when no preset is set: blue up, red down.
const Engine::Color UP{0.18f, 0.48f, 1.0f, 1.0f};
const Engine::Color DOWN{1.0f, 0.23f, 0.23f, 1.0f};
}  // namespace

void ShootInfo::Describe(Engine::Schema<ShootInfo>& s) {
  s.Field("m_RunnerShooterController", &ShootInfo::m_RunnerShooterController);
  s.Field("m_DamageText", &ShootInfo::m_DamageText);
  s.Field("m_FireRateText", &ShootInfo::m_FireRateText);
  s.Field("m_RangeText", &ShootInfo::m_RangeText);
  s.Field("m_DamageChange", &ShootInfo::m_DamageChange);
  s.Field("m_FireRateChange", &ShootInfo::m_FireRateChange);
  s.Field("m_RangeChange", &ShootInfo::m_RangeChange);
  s.Field("m_Preset", &ShootInfo::m_Preset);
}

// Looked up afresh each frame, so the read-out follows the runner of a new level without being
// told of it.
RunnerShooterController* ShootInfo::Controller() const {
  if (RunnerShooterController* own = m_RunnerShooterController.Get()) return own;
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  return runner ? runner->m_RunnerShooterController.Get() : nullptr;
}

// With no controller remembered, the next OnFrame() takes its figures as the new baseline, and
// changes made while disabled do not pop.
void ShootInfo::OnEnable() { m_Seen.Reset(); }

void ShootInfo::Watch(int stat, float value, UI::ValueChangePopup* popup, bool playing) {
  const float change = value - m_Last[stat];
  // Stored before the early return, so a change outside play is absorbed and not popped later. If
  // damage goes from 1.0 to 2.0 before play and to 2.5 in play, the popup gets +0.5, not +1.5.
  m_Last[stat] = value;
  if (!playing || !popup || std::fabs(change) < SMALLEST_CHANGE) return;
  Engine::Color color = change > 0.0f ? UP : DOWN;
  // Stat n of the read-out is gate type n: damage, fire rate, range.
  if (m_Preset)
    if (const auto* type = m_Preset->GetTypeParameters(static_cast<Data::GateType>(stat)))
      color = type->ColorFor(change);
  // Full opacity, whatever alpha the preset's colour carries.
  color.a = 1.0f;
  char text[24];
  popup->Pop(UI::ValueChangePopup::FormatChange(change, text), color);
}

void ShootInfo::OnFrame() {
  RunnerShooterController* controller = Controller();
  if (!controller) return;
  const RunnerShooterController::ShootData& data = controller->m_ShootData;
  ShowValue(m_DamageText.Get(), data.m_Damage);
  ShowValue(m_FireRateText.Get(), data.m_FireRate);
  ShowValue(m_RangeText.Get(), data.m_Range);
  const float values[3] = {data.m_Damage, data.m_FireRate, data.m_Range};
  // A controller not seen on the last frame only sets the baseline. Otherwise m_Last, which starts
  // at zero, would make a damage of 2.5 pop as a gain of 2.5. The texts are already written above,
  // so the figures still show on this frame.
  if (m_Seen.Get() != controller) {
    m_Seen = Engine::Ref<Engine::Component>(controller);
    for (int i = 0; i < 3; ++i) m_Last[i] = values[i];
    return;
  }
  const auto* gm = Managers::GameManager::Instance();
  const bool playing = gm && gm->m_State == Managers::GameManager::State::Playing;
  Watch(0, values[0], m_DamageChange.Get(), playing);
  Watch(1, values[1], m_FireRateChange.Get(), playing);
  Watch(2, values[2], m_RangeChange.Get(), playing);
}

}  // namespace Orvane::Game
