/*
 * Checks that top-left window pixels become y-up screen coordinates, and that a refused size or
 * density leaves the earlier values in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

TEST(ScreenTest, ConvertsWindowPixelsAndRefusesBadSizes) {
  Orvane::Testing::LogCapture log;
  Log::SetEchoToStderr(false);
  Screen::Reset();
  EXPECT_EQ(Screen::FromTopLeft({30, 0}), Vector2(30, 960));
  Screen::Set(1080, 1920, 440.0f);
  // y is flipped against the height: 1920 - 1900 = 20.
  EXPECT_EQ(Screen::FromTopLeft({30, 1900}), Vector2(30, 20));
  Screen::Set(0, 1920, 440.0f);
  Screen::Set(1080, 1920, -1.0f);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Dpi(), 440.0f);
  EXPECT_EQ(log.Count("Screen::Set: refused"), 2u);
  Screen::Reset();
  Log::SetEchoToStderr(true);
}

}  // namespace
