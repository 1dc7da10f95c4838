#include "engine/services/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
struct HapticsState {
  bool m_Enabled = true;
  HapticDevice* m_Device = nullptr;
  uint64_t m_Requests = 0;
};
HapticsState& State() { return Runtime::CurrentState<HapticsState>(); }

struct RequestInfo {
  std::string_view name;
  std::string_view logLine;
  HapticPattern pattern;
};

// Notifications tap more than once, so they read apart from impacts without looking: a warning
// two even taps, a success a soft tap and a firm one, a failure three firm taps. Impacts are
// one tap each, from a brief light one to a longer heavy one; the selection tick is the faintest.
constexpr int COUNT = 7;
const RequestInfo INFO[COUNT] = {
    {"Warning", "haptic Warning", {{{{0.6f, 60, 80}, {0.6f, 60, 0}}}, 2}},
    {"Success", "haptic Success", {{{{0.35f, 40, 60}, {0.7f, 60, 0}}}, 2}},
    {"Failure", "haptic Failure", {{{{0.8f, 60, 60}, {0.8f, 60, 60}, {0.8f, 90, 0}}}, 3}},
    {"Light", "haptic Light", {{{{0.3f, 25, 0}}}, 1}},
    {"Medium", "haptic Medium", {{{{0.55f, 35, 0}}}, 1}},
    {"Heavy", "haptic Heavy", {{{{0.9f, 50, 0}}}, 1}},
    {"Selection", "haptic Selection", {{{{0.15f, 12, 0}}}, 1}},
};

// Any value out of range is a selection tick, the mildest request.
const RequestInfo& InfoOf(HapticRequest request) {
  const auto index = static_cast<int32_t>(request);
  return INFO[index >= 0 && index < COUNT ? index : static_cast<int32_t>(HapticRequest::SelectionChange)];
}
}  // namespace

void Haptics::Request(HapticRequest request) {
  HapticsState& state = State();
  if (!state.m_Enabled) return;
  ++state.m_Requests;
  const RequestInfo& info = InfoOf(request);
  if (state.m_Device)
    state.m_Device->Play(request, info.pattern);
  else if (Log::IsEnabled(LogLevel::Debug))
    Log::Debug(info.logLine);
}

void Haptics::SetEnabled(bool enabled) {
  HapticsState& state = State();
  if (state.m_Enabled && !enabled && state.m_Device) state.m_Device->Stop();
  state.m_Enabled = enabled;
}

bool Haptics::IsEnabled() { return State().m_Enabled; }
void Haptics::SetDevice(HapticDevice* device) { State().m_Device = device; }
HapticDevice* Haptics::Device() { return State().m_Device; }
uint64_t Haptics::RequestCount() { return State().m_Requests; }
const HapticPattern& Haptics::PatternOf(HapticRequest request) { return InfoOf(request).pattern; }
std::string_view Haptics::NameOf(HapticRequest request) { return InfoOf(request).name; }

}  // namespace Orvane::Engine
