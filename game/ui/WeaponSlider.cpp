/*
 * Follows the shooter controller of the current runner, polling it every frame instead of waiting
 * for events. A controller not seen before is first adopted by Watch(), so its stage is the
 * baseline and not a change. After that a differing stage index starts the evolve period, which a
 * delayed call ends. Icons, trigger texts and the bar are then refreshed from the current and next
 * stages, and the bar's target depends on whether that period is running.
 */
#include "game/ui/WeaponSlider.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Schema.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/Utilities.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::Game {

using Evolve = RunnerShooterController::EvolveData;

namespace {

bool IsPlaying() {
  const Managers::GameManager* game = Managers::GameManager::Instance();
  return game && game->m_State == Managers::GameManager::State::Playing;
}

// Keeps the previous icon when the stage has no shooter, and touches the image only when the
// sprite differs.
void ShowIcon(Engine::Image* image, const Evolve& stage) {
  const BaseShooter* shooter = stage.m_Shooter.Get();
  if (!image || !shooter || image->m_Sprite == shooter->m_Icon) return;
  image->m_Sprite = shooter->m_Icon;
  image->GetSprite();  // a name the atlas lacks is said now, naming the object
}

// The trigger value in its shortest decimal form ("2.5", "5").
void ShowTrigger(Engine::UiText* text, float value) {
  if (!text) return;
  char buffer[32];
  const char* end = Engine::FloatChars::ToChars(buffer, buffer + sizeof(buffer), value).ptr;
  const std::string_view shown(buffer, static_cast<size_t>(end - buffer));
  if (text->m_Text != shown) text->AssignText(shown);
}

}  // namespace

void WeaponSlider::Describe(Engine::Schema<WeaponSlider>& s) {
  s.Field("m_LerpSpeed", &WeaponSlider::m_LerpSpeed);
  s.Field("m_CurrentImage", &WeaponSlider::m_CurrentImage);
  s.Field("m_NextImage", &WeaponSlider::m_NextImage);
  s.Field("m_CurrentText", &WeaponSlider::m_CurrentText);
  s.Field("m_NextText", &WeaponSlider::m_NextText);
  s.Field("m_Slider", &WeaponSlider::m_Slider);
  s.Field("m_EvolveFeedbacks", &WeaponSlider::m_EvolveFeedbacks);
}

// A missing level manager, runner or controller each ends in null, which callers take as nothing
// to show yet.
RunnerShooterController* WeaponSlider::Controller() {
  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  return runner ? runner->m_RunnerShooterController.Get() : nullptr;
}

void WeaponSlider::OnStart() {
  if (RunnerShooterController* controller = Controller()) Watch(controller);
}

void WeaponSlider::Watch(RunnerShooterController* controller) {
  m_Watched = Engine::Ref<RunnerShooterController>(controller);
  // With no current stage yet, -1 makes OnFrame() adopt the first one it sees without the change
  // effect.
  _lastCurrentEvolveData = controller->GetCurrentEvolveData() ? controller->currentShooterIndex : -1;
}

void WeaponSlider::OnFrame() {
  RunnerShooterController* controller = Controller();
  if (!controller) return;
  // Must come before the stage comparison below, or a new level's starting stage would be compared
  // with the last level's and play the effect.
  if (controller != m_Watched.Get()) Watch(controller);
  const Evolve* cur = controller->GetCurrentEvolveData();
  const Evolve* next = controller->GetNextEvolveData();
  if (!cur || !next) return;

  const int32_t stage = controller->currentShooterIndex;
  // A change during the evolve period is left pending, since the remembered stage is not updated.
  // Going from 1 to 2 and on to 3 within half a second starts a second period for 3 once the first
  // has ended.
  if (!isEvolving && _lastCurrentEvolveData >= 0 && _lastCurrentEvolveData != stage) {
    _lastCurrentEvolveData = stage;
    isEvolving = true;
    const uint64_t serial = ++m_EvolveSerial;
    // Captures a reference instead of a bare pointer, because the slider may be gone when the
    // delay runs out.
    Core::Utilities::Utilities::DelayedCall(EVOLVE_TIME, [self = Engine::Ref<WeaponSlider>(this), serial] {
      if (WeaponSlider* slider = self.Get(); slider && slider->m_EvolveSerial == serial) slider->isEvolving = false;
    });
    if (IsPlaying())
      if (Engine::FeedbackPlayer* feedback = m_EvolveFeedbacks.Get()) feedback->PlayFeedbacks();
  } else if (_lastCurrentEvolveData < 0) {
    _lastCurrentEvolveData = stage;
  }

  ShowIcon(m_CurrentImage.Get(), *cur);
  ShowIcon(m_NextImage.Get(), *next);
  ShowTrigger(m_CurrentText.Get(), cur->m_TriggerValue);
  ShowTrigger(m_NextText.Get(), next->m_TriggerValue);

  Engine::Image* bar = m_Slider.Get();
  if (!bar) return;
  const float span = next->m_TriggerValue - cur->m_TriggerValue;
  // Using the next trigger as the value makes the target exactly 1 while evolving. Otherwise
  // triggers of 2 and 5 with a damage of 3.5 give 1.5 / 3, half a bar.
  const float value = isEvolving && IsPlaying() ? next->m_TriggerValue : controller->m_ShootData.m_Damage;
  // The last stage is its own next one: no span, a full bar.
  const float target = span > 0.0f ? (value - cur->m_TriggerValue) / span : 1.0f;
  // At the default speed of 5, a 0.02 s frame covers a tenth of the remaining gap. The clamp makes
  // frames longer than 0.2 s land on the target instead of overshooting it.
  const float step = std::clamp(Engine::Time::DeltaTime() * m_LerpSpeed, 0.0f, 1.0f);
  // The target itself is not clamped, so damage outside the two triggers is held to an empty or
  // full bar here.
  bar->m_FillAmount = std::clamp(bar->m_FillAmount + (target - bar->m_FillAmount) * step, 0.0f, 1.0f);
}

}  // namespace Orvane::Game
