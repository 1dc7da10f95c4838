#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Orvane::Engine {

// The seven vibrations a game asks for: three notifications, three impacts and a selection tick.
enum class HapticRequest : int32_t {
  Warning = 0,
  Success = 1,
  Failure = 2,
  LightImpact = 3,
  MediumImpact = 4,
  HeavyImpact = 5,
  SelectionChange = 6
};

// One buzz of a pattern: strength 0..1, length, and the quiet before the next one.
struct HapticPulse {
  float m_Strength = 0.0f;
  uint32_t m_Milliseconds = 0;
  uint32_t m_PauseAfter = 0;
};

// What one request feels like: up to three pulses (notifications tap two or three times,
// impacts and the selection tick once).
struct HapticPattern {
  static constexpr int MAX_PULSES = 3;
  std::array<HapticPulse, MAX_PULSES> m_Pulses{};
  int m_Count = 0;
};

// What plays patterns on a device: the platform's rumble (engine/platform's SdlHaptics), a
// phone's vibration engine later, a test's recorder.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual void Play(HapticRequest request, const HapticPattern& pattern) = 0;
  // Ends what is playing (haptics switched off).
  virtual void Stop() {}
};

// The haptics service of the current runtime. The game calls Request; its settings call
// SetEnabled. The device is the platform's, installed by the program when one exists; without
// one each request writes a debug log line ("haptic Light") while the debug log is on, so a run
// shows what would buzz. Requests allocate nothing (with the debug log off).
class Haptics {
 public:
  // Plays `request` on the device (or logs it); nothing while haptics are disabled.
  static void Request(HapticRequest request);
  // Switches every vibration off (or back on); switching off also stops what is playing.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // The device requests go to, or null for the log line. The device must outlive its use
  // (remove it before it goes).
  static void SetDevice(HapticDevice* device);
  static HapticDevice* Device();
  // Requests played or logged so far (disabled ones not counted).
  static uint64_t RequestCount();

  static const HapticPattern& PatternOf(HapticRequest request);
  // "Warning", "Success", "Failure", "Light", "Medium", "Heavy", "Selection".
  static std::string_view NameOf(HapticRequest request);
};

}  // namespace Orvane::Engine
