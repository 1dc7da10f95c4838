/*
 * Picks the upgrade whose next step does the most good per coin among those the coins can pay for.
 * Best drops what is too dear and divides the result of Gain by the price; Gain reduces each known
 * upgrade to a weighted logarithm of a ratio, so that unlike values can be compared. Nothing is
 * kept between calls.
 */
#include "game/bot/UpgradeAdvisor.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/data/IncrementalProperty.h"

namespace Orvane::Bot {

namespace {
// Past this range the squad's weapon reaches further than the bot looks.
constexpr float USEFUL_RANGE = 40.0f;
// How much each kind counts against damage and fire rate.
constexpr float RANGE_WEIGHT = 0.5f, CLONE_WEIGHT = 0.35f, MONEY_WEIGHT = 0.8f;

float LogRatio(float after, float before) {
  if (before <= 0.0f || after <= 0.0f) return 0.0f;
  return std::log(after / before);
}
}  // namespace

float UpgradeAdvisor::Gain(const IncrementalIdle::IncrementalProperty& property, float coinWorth) {
  const IncrementalIdle::IncrementalValue* current = property.GetCurrentValue();
  const IncrementalIdle::IncrementalValue* next = property.GetNextValue();
  if (!current || !next) return 0.0f;
  const float now = current->m_Value, then = next->m_Value;
  const std::string_view id = property.m_Id;
  if (id == "Damage" || id == "FireRate") return LogRatio(then, now);
  // Both sides are capped, so a step from 38 to 45 counts as 38 to 40, and one that starts at 40
  // or more gains 0.
  if (id == "Range") return RANGE_WEIGHT * LogRatio(std::min(then, USEFUL_RANGE), std::min(now, USEFUL_RANGE));
  // A clone minion throws the upgrade's value and one more.
  if (id == "CloneNo") return CLONE_WEIGHT * LogRatio(then + 1.0f, now + 1.0f);
  if (id == "Money") {
    const float first = property.m_Values.front().m_Value;
    const float worth = std::max(coinWorth, 1.0f);
    // With a coin worth 3, going from a first value of 1 to 2 gives 0.8 * log(4 / 3), about 0.23.
    return MONEY_WEIGHT * LogRatio(worth + then - first, worth + now - first);
  }
  return 0.0f;
}

const IncrementalIdle::IncrementalProperty* UpgradeAdvisor::Best(
    const std::vector<IncrementalIdle::IncrementalProperty>& properties, int64_t coins, float coinWorth) {
  const IncrementalIdle::IncrementalProperty* best = nullptr;
  double bestScore = 0.0;
  for (const auto& property : properties) {
    const IncrementalIdle::IncrementalValue* next = property.GetNextValue();
    if (!next || next->m_Cost > coins) continue;
    const double score = Gain(property, coinWorth) / static_cast<double>(std::max<int64_t>(next->m_Cost, 1));
    // The strict comparison keeps the earlier of two equals and never picks an upgrade without
    // gain.
    if (score > bestScore) best = &property, bestScore = score;
  }
  return best;
}

}  // namespace Orvane::Bot
