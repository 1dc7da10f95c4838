#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/services/Haptics.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

class SdlHapticsTest : public Orvane::Testing::EngineFixture {
 protected:
  SdlHapticsTest() { Log::SetLevel(LogLevel::Debug); }
  ~SdlHapticsTest() override { Log::SetLevel(LogLevel::Info); }
};

// SDL's haptic subsystem starts with or without a device; only a device that can rumble
// becomes the runtime's, so on a machine without one requests keep to the log line.
TEST_F(SdlHapticsTest, BecomesTheDeviceOnlyWhenSdlHasOneThatRumbles) {
  {
    SdlHaptics haptics(*m_Runtime);
    EXPECT_EQ(Haptics::Device(), haptics.HasDevice() ? &haptics : nullptr);
    Haptics::Request(HapticRequest::MediumImpact);
    EXPECT_EQ(m_Log.Count("haptic Medium"), haptics.HasDevice() ? 0u : 1u);
    Frames(2);
  }
  EXPECT_EQ(Haptics::Device(), nullptr);
}

}  // namespace
