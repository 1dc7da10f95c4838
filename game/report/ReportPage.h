#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Json.h"
#include "game/report/LevelRecord.h"

namespace Orvane::Report {

// The two forms of a balancing report, from the same figures: the JSON record and a page that
// reads at a glance (a summary, four inline SVG charts and a table of every level; its style
// inline, no script, no font or picture fetched).
class ReportPage {
 public:
  using Info = std::vector<std::pair<std::string, std::string>>;
  // The run's figures over all its levels.
  struct Summary {
    int levels = 0, completed = 0, failed = 0;
    double playSeconds = 0.0, medianPlaySeconds = 0.0;
    int64_t coinsBanked = 0, coinsSpent = 0;
    int upgradesBought = 0;
    // Over the completed levels: the mean multiplier of the ending ground reached.
    double meanMultiplier = 0.0;
  };
  static Summary Summarize(const std::vector<LevelRecord>& levels);
  static Engine::JsonOut Json(const Info& info, const std::vector<LevelRecord>& levels);
  static std::string Html(const Info& info, const std::vector<LevelRecord>& levels);
};

}  // namespace Orvane::Report
