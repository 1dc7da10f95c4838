/*
 * Plays haptic patterns as SDL rumbles, one pulse at a time. The constructor registers with the
 * runtime only after a device is open and ready to rumble; otherwise m_Runtime stays null and the
 * destructor has nothing to unregister. Play starts pulse 0 and BeginFrame the later ones, both
 * through PlayPulse, which moves m_NextPulse and m_NextAt on.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Orvane::Engine {

SdlHaptics::SdlHaptics(Runtime& runtime) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Debug(std::string("Haptics: SDL's haptic subsystem did not start (") + SDL_GetError() +
               "); requests are logged");
    return;
  }
  m_SubsystemUp = true;
  if (SDL_NumHaptics() > 0) m_Haptic = SDL_HapticOpen(0);
  if (m_Haptic && (SDL_HapticRumbleSupported(m_Haptic) != SDL_TRUE || SDL_HapticRumbleInit(m_Haptic) != 0)) {
    SDL_HapticClose(m_Haptic);
    m_Haptic = nullptr;
  }
  if (!m_Haptic) {
    Log::Debug("Haptics: no device that can rumble; requests are logged");
    return;
  }
  const char* name = SDL_HapticName(0);
  m_Name = name ? name : "haptic device 0";
  Log::Info("Haptics: rumble on " + m_Name);
  m_Runtime = &runtime;
  runtime.AddSystem(this);
  const Runtime::Scope scope(runtime);
  Haptics::SetDevice(this);
}

SdlHaptics::~SdlHaptics() {
  if (m_Runtime) {
    const Runtime::Scope scope(*m_Runtime);
    if (Haptics::Device() == this) Haptics::SetDevice(nullptr);
    m_Runtime->RemoveSystem(this);
  }
  // The device has to be closed before the subsystem it belongs to is shut down.
  if (m_Haptic) {
    SDL_HapticRumbleStop(m_Haptic);
    SDL_HapticClose(m_Haptic);
  }
  if (m_SubsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(HapticRequest request, const HapticPattern& pattern) {
  m_Pattern = pattern;
  m_NextPulse = 0;
  PlayPulse(0);
}

void SdlHaptics::Stop() {
  // Marks the pattern as finished; otherwise BeginFrame would start its next pulse after the stop.
  m_NextPulse = m_Pattern.m_Count;
  if (m_Haptic) SDL_HapticRumbleStop(m_Haptic);
}

void SdlHaptics::PlayPulse(int index) {
  if (index >= m_Pattern.m_Count) return;
  const HapticPulse& pulse = m_Pattern.m_Pulses[index];
  if (m_Haptic) SDL_HapticRumblePlay(m_Haptic, pulse.m_Strength, pulse.m_Milliseconds);
  m_NextPulse = index + 1;
  // Counted from the start of this pulse: 40 ms of rumble and a pause of 60 put the next one 100
  // ms away, or at the first frame after that.
  m_NextAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(pulse.m_Milliseconds + pulse.m_PauseAfter);
}

void SdlHaptics::BeginFrame() {
  if (m_NextPulse < m_Pattern.m_Count && std::chrono::steady_clock::now() >= m_NextAt) PlayPulse(m_NextPulse);
}

}  // namespace Orvane::Engine
