/*
 * Keeps the run's earned and spent totals as two charts of bounded length, which InitEconomyChart
 * has to empty and reserve before play adds samples.
 */
#include "game/data/LocalVariables.h"

#include "engine/assets/Schema.h"

namespace Orvane::Data {

void LocalVariables::Describe(Engine::Schema<LocalVariables>& s) {
  s.Field("m_ProductionType", &LocalVariables::m_ProductionType);
  s.Field("m_EconomyChartUpdateFrequency", &LocalVariables::m_EconomyChartUpdateFrequency);
}

void LocalVariables::InitEconomyChart() {
  m_TotalEarnedMoney = 0;
  m_TotalSpentMoney = 0;
  m_EarnedMoneyChart = Engine::AnimationCurve();
  m_SpentMoneyChart = Engine::AnimationCurve();
  // The whole room at once: the charts grow during play, where nothing may allocate.
  m_EarnedMoneyChart.Reserve(ECONOMY_CHART_KEYS);
  m_SpentMoneyChart.Reserve(ECONOMY_CHART_KEYS);
  UpdateEconomyChart(0.0f);
  UpdateEconomyChart(0.5f);
}

void LocalVariables::UpdateEconomyChart(float time) {
  // Room is made before adding: a chart of 600 keys drops to 599 and returns to 600, staying
  // within the reserved storage.
  for (Engine::AnimationCurve* chart : {&m_EarnedMoneyChart, &m_SpentMoneyChart})
    if (chart->Length() >= ECONOMY_CHART_KEYS) chart->RemoveKey(0);
  // A float holds whole numbers exactly up to 16,777,216; larger totals are rounded in the chart
  // only.
  m_EarnedMoneyChart.AddKey(time, static_cast<float>(m_TotalEarnedMoney));
  m_SpentMoneyChart.AddKey(time, static_cast<float>(m_TotalSpentMoney));
}

}  // namespace Orvane::Data
