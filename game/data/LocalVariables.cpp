#include "game/data/LocalVariables.h"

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
  UpdateEconomyChart(0.0f);
  UpdateEconomyChart(0.5f);
}

void LocalVariables::UpdateEconomyChart(float time) {
  m_EarnedMoneyChart.AddKey(time, static_cast<float>(m_TotalEarnedMoney));
  m_SpentMoneyChart.AddKey(time, static_cast<float>(m_TotalSpentMoney));
}

}  // namespace Orvane::Data
