/*
 * Carries the player's sound and haptics switches over to the audio system, the haptics service
 * and the music sources. OnFrame compares the switches with the values last applied and calls
 * Apply only when they differ or m_Applied is false, which is how OnStart forces a first
 * application.
 */
#include "game/feedbacks/FeedbackSettings.h"

#include "engine/assets/Schema.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Haptics.h"
#include "game/data/PlayerData.h"

namespace Orvane::Feedbacks {

using Data::Local::PlayerData;

void FeedbackSettings::Describe(Engine::Schema<FeedbackSettings>& s) { s.Field("m_Music", &FeedbackSettings::m_Music); }

bool FeedbackSettings::IsSoundOn() {
  const PlayerData* player = PlayerData::Instance();
  return !player || player->m_Data.m_Settings.m_IsSoundOn;
}

bool FeedbackSettings::IsHapticOn() {
  const PlayerData* player = PlayerData::Instance();
  return !player || player->m_Data.m_Settings.m_IsHapticOn;
}

void FeedbackSettings::OnStart() {
  m_Applied = false;
  OnFrame();
}

void FeedbackSettings::OnFrame() {
  const bool soundOn = IsSoundOn(), hapticOn = IsHapticOn();
  if (m_Applied && soundOn == m_SoundOn && hapticOn == m_HapticOn) return;
  Apply(soundOn, hapticOn);
}

void FeedbackSettings::OnDisable() {
  for (const auto& ref : m_Music)
    if (Engine::AudioSource* source = ref.Get()) source->Stop();
  // Makes the next OnFrame apply again even if no switch has changed; otherwise the music stopped
  // here would stay silent after re-enabling.
  m_Applied = false;
}

void FeedbackSettings::Apply(bool soundOn, bool hapticOn) {
  if (Engine::AudioSystem* audio = Engine::AudioSystem::Of(*this)) audio->SetMuted(!soundOn);
  Engine::Haptics::SetEnabled(hapticOn);
  for (const auto& ref : m_Music) {
    Engine::AudioSource* source = ref.Get();
    if (!source) continue;
    // Apply also runs when only haptics changed, so a source already playing is left alone rather
    // than started over.
    if (!soundOn)
      source->Stop();
    else if (!source->IsPlaying())
      source->Play();
  }
  m_SoundOn = soundOn;
  m_HapticOn = hapticOn;
  m_Applied = true;
}

}  // namespace Orvane::Feedbacks
