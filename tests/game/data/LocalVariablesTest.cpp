#include <gtest/gtest.h>

#include "game/data/LocalVariables.h"

using Orvane::Data::LocalVariables;

namespace {

// The charts gain a sample every game second for as long as the game runs: they keep the latest.
TEST(LocalVariablesTest, EconomyChartsKeepTheLatestSamples) {
  LocalVariables local;
  local.InitEconomyChart();  // samples at 0 and 0.5
  for (int second = 1; second <= 1000; ++second) {
    local.m_TotalEarnedMoney = second;
    local.m_TotalSpentMoney = 2 * second;
    local.UpdateEconomyChart(static_cast<float>(second));
  }
  for (const auto* chart : {&local.m_EarnedMoneyChart, &local.m_SpentMoneyChart}) {
    ASSERT_EQ(chart->Length(), LocalVariables::ECONOMY_CHART_KEYS);
    EXPECT_FLOAT_EQ(chart->Keys().front().time, 401.0f);
    EXPECT_FLOAT_EQ(chart->Keys().back().time, 1000.0f);
  }
  EXPECT_FLOAT_EQ(local.m_EarnedMoneyChart.Evaluate(1000.0f), 1000.0f);
  EXPECT_FLOAT_EQ(local.m_SpentMoneyChart.Evaluate(700.0f), 1400.0f);
}

}  // namespace
