/*
 * Counts seconds of play and lets the rating prompt through once they exceed the cooldown, which
 * is kept in the remote record and not here.
 */
#include "game/flow/AdsManager.h"

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/GameManager.h"

namespace Orvane::Managers {

void AdsManager::Describe(Engine::Schema<AdsManager>& s) { s.Field("m_IsAdsActive", &AdsManager::m_IsAdsActive); }

float AdsManager::RateUsCooldown() const {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote ? remote->m_Parameters.m_RateUsCooldown : 2.0f;
}

void AdsManager::SetRateUsCooldown(float seconds) {
  if (auto* remote = Data::Remote::RemoteVariables::Instance()) remote->m_Parameters.m_RateUsCooldown = seconds;
}

void AdsManager::OnAfterFrame() {
  GameManager* gm = GameManager::Instance();
  // Time spent waiting for a tap or on an end screen adds nothing to the count.
  if (gm && gm->m_State == GameManager::State::Playing) m_RateUsTimer += Engine::Time::DeltaTime();
}

void AdsManager::ShowRateUs() {
  // Reaching the cooldown exactly is still too early: 2.0 against 2.0 returns, and the count is
  // kept.
  if (m_RateUsTimer <= RateUsCooldown()) return;
  m_RateUsTimer = 0.0f;
  Engine::Log::Info("Rate Us Show");
}

}  // namespace Orvane::Managers
