#include "game/ui/ShootInfo.h"

#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"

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
}  // namespace

void ShootInfo::Describe(Engine::Schema<ShootInfo>& s) {
  s.Field("m_RunnerShooterController", &ShootInfo::m_RunnerShooterController);
  s.Field("m_DamageText", &ShootInfo::m_DamageText);
  s.Field("m_FireRateText", &ShootInfo::m_FireRateText);
  s.Field("m_RangeText", &ShootInfo::m_RangeText);
}

RunnerShooterController* ShootInfo::Controller() const {
  if (RunnerShooterController* own = m_RunnerShooterController.Get()) return own;
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  return runner ? runner->m_RunnerShooterController.Get() : nullptr;
}

void ShootInfo::OnFrame() {
  const RunnerShooterController* controller = Controller();
  if (!controller) return;
  const RunnerShooterController::ShootData& data = controller->m_ShootData;
  ShowValue(m_DamageText.Get(), data.m_Damage);
  ShowValue(m_FireRateText.Get(), data.m_FireRate);
  ShowValue(m_RangeText.Get(), data.m_Range);
}

}  // namespace Orvane::Game
