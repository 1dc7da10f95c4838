/*
 * Checks where a haptic request ends up: at the attached device, in one debug line when there is
 * no device, or nowhere while haptics are switched off. Haptics is called through static functions
 * that act on the current runtime, so the switch test moves between two runtimes. The last test
 * reads the pattern table alone and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

// Keeps each request and its pattern at the same index, and counts the stops.
class Recorder : public HapticDevice {
 public:
  void Play(HapticRequest request, const HapticPattern& pattern) override {
    requests.push_back(request);
    patterns.push_back(pattern);
  }
  void Stop() override { ++stops; }
  std::vector<HapticRequest> requests;
  std::vector<HapticPattern> patterns;
  int stops = 0;
};

// The log line of a request without a device is a debug line: written with the debug log on.
class HapticsTest : public Orvane::Testing::EngineFixture {
 protected:
  HapticsTest() { Log::SetLevel(LogLevel::Debug); }
  ~HapticsTest() override { Log::SetLevel(LogLevel::Info); }
};

// The first pulse speaks for the whole pattern, which holds for the single-pulse requests compared
// below.
float Strength(HapticRequest request) { return Haptics::PatternOf(request).m_Pulses[0].m_Strength; }

TEST_F(HapticsTest, WithoutADeviceEachRequestIsOneDebugLine) {
  const std::pair<HapticRequest, const char*> cases[] = {
      {HapticRequest::Warning, "haptic Warning"},
      {HapticRequest::Success, "haptic Success"},
      {HapticRequest::Failure, "haptic Failure"},
      {HapticRequest::LightImpact, "haptic Light"},
      {HapticRequest::MediumImpact, "haptic Medium"},
      {HapticRequest::HeavyImpact, "haptic Heavy"},
      {HapticRequest::SelectionChange, "haptic Selection"},
      {static_cast<HapticRequest>(42), "haptic Selection"},  // any other value: the mildest
  };
  for (const auto& [request, line] : cases) {
    // Cleared each time, so the comparison proves that this request wrote exactly one line.
    m_Log.Clear();
    Haptics::Request(request);
    EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{line});
  }
  EXPECT_EQ(Haptics::RequestCount(), 8u);
}

TEST_F(HapticsTest, RequestsGoToTheDeviceUntilHapticsAreSwitchedOff) {
  Recorder device;
  // The device lives on this test's stack and is detached again further down, before it goes out
  // of scope.
  Haptics::SetDevice(&device);
  Haptics::Request(HapticRequest::Failure);
  Haptics::Request(HapticRequest::LightImpact);
  ASSERT_EQ(device.requests.size(), 2u);
  EXPECT_EQ(device.requests[0], HapticRequest::Failure);
  EXPECT_EQ(device.patterns[0].m_Count, 3);
  EXPECT_TRUE(m_Log.Lines().empty());

  Haptics::SetEnabled(false);
  EXPECT_EQ(device.stops, 1);
  Haptics::Request(HapticRequest::HeavyImpact);
  Haptics::SetDevice(nullptr);
  Haptics::Request(HapticRequest::HeavyImpact);
  // Neither request made while switched off got through: the device still has its two, the one
  // without a device logged nothing, and the count stayed at 2.
  EXPECT_EQ(device.requests.size(), 2u);
  EXPECT_TRUE(m_Log.Lines().empty());
  EXPECT_EQ(Haptics::RequestCount(), 2u);

  // The switch is this runtime's: another runtime still vibrates.
  Runtime other;
  // Constructing a runtime makes it the current one, so this asks the new runtime's switch, which
  // starts on.
  EXPECT_TRUE(Haptics::IsEnabled());
  m_Runtime->MakeCurrent();
  EXPECT_FALSE(Haptics::IsEnabled());
  Haptics::SetEnabled(true);
  Haptics::Request(HapticRequest::HeavyImpact);
  // The device was detached above, so the request falls back to the debug line.
  EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{"haptic Heavy"});
}

TEST(HapticPatternsTest, NotificationsTapMoreThanOnceAndImpactsGrowWithTheirWeight) {
  for (HapticRequest notification : {HapticRequest::Warning, HapticRequest::Success, HapticRequest::Failure})
    EXPECT_GE(Haptics::PatternOf(notification).m_Count, 2) << Haptics::NameOf(notification);
  for (HapticRequest single : {HapticRequest::LightImpact, HapticRequest::MediumImpact, HapticRequest::HeavyImpact,
                               HapticRequest::SelectionChange})
    EXPECT_EQ(Haptics::PatternOf(single).m_Count, 1) << Haptics::NameOf(single);
  // Strict comparisons, so two neighbouring weights of equal strength would fail; the heaviest may
  // reach 1 but not pass it.
  EXPECT_LT(Strength(HapticRequest::SelectionChange), Strength(HapticRequest::LightImpact));
  EXPECT_LT(Strength(HapticRequest::LightImpact), Strength(HapticRequest::MediumImpact));
  EXPECT_LT(Strength(HapticRequest::MediumImpact), Strength(HapticRequest::HeavyImpact));
  EXPECT_LE(Strength(HapticRequest::HeavyImpact), 1.0f);
}

}  // namespace
