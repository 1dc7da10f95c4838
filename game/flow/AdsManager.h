#pragma once

#include "engine/assets/SchemaFwd.h"
#include "game/core/SingletonComponent.h"

namespace Orvane::Managers {

// Whether the interface shows its ads strip, and the rate-the-game prompt's cooldown over
// play time.
class AdsManager : public Core::Utilities::SingletonComponent<AdsManager> {
 public:
  bool m_IsAdsActive = true;

  float RateUsCooldown() const;
  void SetRateUsCooldown(float seconds);
  float RateUsTimer() const { return m_RateUsTimer; }
  // Opens the prompt (a log line) when the cooldown has passed, and restarts the count.
  void ShowRateUs();

  void OnCreate() override { SetInstance(); }
  void OnAfterFrame() override;
  static void Describe(Engine::Schema<AdsManager>& s);

 private:
  float m_RateUsTimer = 0.0f;
};

}  // namespace Orvane::Managers
