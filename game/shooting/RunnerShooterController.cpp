#include "game/shooting/RunnerShooterController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Orvane::Game {

namespace {
constexpr float MAX_STAT = 99999.0f;
}

void RunnerShooterController::ShootData::Describe(Engine::Schema<ShootData>& s) {
  s.Field("m_Damage", &ShootData::m_Damage);
  s.Field("m_FireRate", &ShootData::m_FireRate);
  s.Field("m_Range", &ShootData::m_Range);
  s.Field("m_Spread", &ShootData::m_Spread);
}

void RunnerShooterController::ShootData::DecreaseDamage(float v) {
  m_Damage = std::clamp(m_Damage - v, 1.0f, MAX_STAT);
}
void RunnerShooterController::ShootData::DecreaseFireRate(float v) {
  m_FireRate = std::clamp(m_FireRate - v, 0.1f, MAX_STAT);
}
void RunnerShooterController::ShootData::DecreaseRange(float v) { m_Range = std::clamp(m_Range - v, 1.0f, MAX_STAT); }

void RunnerShooterController::Describe(Engine::Schema<RunnerShooterController>& s) {
  s.Field("m_Container", &RunnerShooterController::m_Container);
  s.Field("m_WeaponContainer", &RunnerShooterController::m_WeaponContainer);
  s.Field("m_RangeWall", &RunnerShooterController::m_RangeWall);
  s.Field("m_AllowShoot", &RunnerShooterController::m_AllowShoot);
  s.Field("m_ShootData", &RunnerShooterController::m_ShootData);
}

void RunnerShooterController::Show() {
  Engine::SceneObject* container = m_Container.Get();
  if (container && container->ActiveSelf()) return;
  m_AllowShoot = true;
  // Until the show feedbacks animate it, the weapon simply comes out.
  if (container) container->SetActive(true);
}

void RunnerShooterController::Hide() {
  Engine::SceneObject* container = m_Container.Get();
  if (container && !container->ActiveSelf()) return;
  m_AllowShoot = false;
  if (container) container->SetActive(false);
}

}  // namespace Orvane::Game
