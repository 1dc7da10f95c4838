#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "game/core/EventParams.h"
#include "game/report/LevelRecord.h"
#include "game/track/TrackHints.h"

namespace Orvane::IncrementalIdle {
struct IncrementalValue;
}

namespace Orvane::Report {

// A run's balancing report: every level played, as a LevelRecord, gathered from what the game
// says while it runs (the level loop's stages, the objects the squad takes, the purchases, the
// ending run's reward) and written at the end as DIR/report.json and DIR/report.html (one page,
// its charts inline SVG: the time per level, the coins per level by source, the ending ground
// per level, the saved coins against the next upgrade prices). In play it only adds to lists
// kept with room to spare; each level's record is put together when the level is left.
class BalanceReport {
 public:
  // What the report says about how the run was made (the seed, the bot's skill, ...), shown at
  // its top.
  struct RunInfo {
    std::vector<std::pair<std::string, std::string>> m_Items;
  };

  explicit BalanceReport(RunInfo info = {});
  ~BalanceReport();
  BalanceReport(const BalanceReport&) = delete;
  BalanceReport& operator=(const BalanceReport&) = delete;

  // Starts listening, with the game's runtime current, once its start-up scene (the bus, the
  // upgrades) is loaded.
  void Attach();
  // Stops listening (also done when the report goes).
  void Detach();
  // Called with each level's record as it is finished.
  void OnLevelRecorded(std::function<void(const LevelRecord&)> listener) { m_OnRecorded = std::move(listener); }

  const std::vector<LevelRecord>& Levels() const { return m_Levels; }
  // The whole report as JSON: {"run": {...}, "levels": [...]}.
  Engine::JsonOut Json() const;
  // The report page (HTML with inline SVG and CSS, nothing fetched).
  std::string Html() const;
  // Writes report.json and report.html into `folder` (made when missing); false with the reason.
  bool Write(const std::filesystem::path& folder, std::string& error) const;
  // One line about the last level recorded, for a terminal: "level 7: completed in 41.2 s, ...".
  std::string ProgressLine() const;

 private:
  // Adds (or removes) the report's listeners: the bus's stages, TrackHints' takings, purchases.
  void Listen(bool on);
  void OnPlayStart(const Managers::EventParams*);
  void OnFinish(const Managers::EventParams*);
  void OnFinishEnd(const Managers::EventParams*);
  void OnLevelLeft(const Managers::EventParams*);
  void OnTaken(const RunnerGenerator::TrackHints::Taking& taking);
  void OnUpgraded(const std::string& id, const IncrementalIdle::IncrementalValue& value);

  RunInfo m_Info;
  bool m_Attached = false;
  std::function<void(const LevelRecord&)> m_OnRecorded;
  std::vector<LevelRecord> m_Levels;
  // The level in play: its record, filled as it goes (lists reserved ahead), and whether one is
  // open.
  LevelRecord m_Current;
  bool m_Open = false;
  double m_StartedAt = 0.0;
  // Upgrades bought since the last level started: they go to the next one.
  std::vector<LevelRecord::Purchase> m_Pending;
};

}  // namespace Orvane::Report
