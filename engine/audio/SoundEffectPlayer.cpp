/*
 * Passes sound effect calls on to the AudioSystem's mixer, turning clip and group names into a
 * clip and an index; handles cross over by their id alone.
 */
#include "engine/audio/SoundEffectPlayer.h"

#include "engine/audio/AudioSystem.h"

namespace Orvane::Engine {

SoundEffectHandle SoundEffectPlayer::OnSoundEffect(const SoundEffectEvent& event) {
  VoiceParams params;
  params.m_Volume = event.m_Volume;
  params.m_Pitch = event.m_Pitch;
  params.m_Loop = event.m_Loop;
  params.m_StartSample = event.m_StartSample;
  params.m_Group = m_System.GroupIndex(event.m_Group);
  // Play's empty handle has id 0, so a dropped sound returns 0 here.
  return {m_System.GetMixer().Play(m_System.Clip(event.m_Clip), params).m_Id};
}

void SoundEffectPlayer::OnStopSoundEffect(SoundEffectHandle handle) { m_System.GetMixer().Stop({handle.m_Id}); }

bool SoundEffectPlayer::IsPlaying(SoundEffectHandle handle) const {
  return m_System.GetMixer().IsPlaying({handle.m_Id});
}

}  // namespace Orvane::Engine
