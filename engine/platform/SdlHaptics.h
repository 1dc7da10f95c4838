#pragma once

#include <chrono>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"

// SDL's device type, named here so that SDL's headers stay out of this one.
struct _SDL_Haptic;

namespace Orvane::Engine {

// The haptics device of the desktop: SDL's rumble on the first haptic device (a game pad, a
// phone's vibrator on SDL's mobile ports). Made for a runtime, it becomes that runtime's
// Haptics device when SDL finds a device that can rumble; otherwise it stays out of the way and
// requests keep to the service's log line. A pattern's first pulse plays at once, the others
// from BeginFrame as their time comes (a new request replaces a pattern under way).
class SdlHaptics : public HapticDevice, public RuntimeSystem {
 public:
  explicit SdlHaptics(Runtime& runtime);
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool HasDevice() const { return m_Haptic != nullptr; }
  // The device's name as SDL gives it; empty without one.
  const std::string& DeviceName() const { return m_Name; }

  void Play(HapticRequest request, const HapticPattern& pattern) override;
  void Stop() override;
  void BeginFrame() override;

 private:
  void PlayPulse(int index);

  Runtime* m_Runtime = nullptr;
  _SDL_Haptic* m_Haptic = nullptr;
  bool m_SubsystemUp = false;
  std::string m_Name;
  HapticPattern m_Pattern;
  int m_NextPulse = 0;
  std::chrono::steady_clock::time_point m_NextAt{};
};

}  // namespace Orvane::Engine
