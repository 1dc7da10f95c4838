#pragma once

#include <cstdint>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/SchemaFwd.h"
#include "game/core/SingletonDataAsset.h"

namespace Orvane::Data {

enum class ProductionType : int32_t { Prototype = 0, SoftLaunch = 1, Launch = 2 };

// Values that stay on the device: the build's production stage and the economy statistics of
// this run of the game (not saved; the charts are for inspection only, and keep the latest
// ECONOMY_CHART_KEYS samples).
class LocalVariables : public Core::Utilities::SingletonDataAsset<LocalVariables> {
 public:
  // Ten minutes of samples at the default frequency of one a second.
  static constexpr size_t ECONOMY_CHART_KEYS = 600;

  ProductionType m_ProductionType = ProductionType::Prototype;
  float m_EconomyChartUpdateFrequency = 1.0f;
  int64_t m_TotalEarnedMoney = 0;
  int64_t m_TotalSpentMoney = 0;
  Engine::AnimationCurve m_EarnedMoneyChart;
  Engine::AnimationCurve m_SpentMoneyChart;

  // Totals to 0, empty charts, then samples at 0 and 0.5.
  void InitEconomyChart();
  // Adds a sample of both totals; the oldest goes once a chart is full.
  void UpdateEconomyChart(float time);

  static void Describe(Engine::Schema<LocalVariables>& s);
};

}  // namespace Orvane::Data
