#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace Orvane::Engine {

// The publisher's analytics service: one JSON line per report in "analytics.jsonl" of the
// persistent data folder, {"kind": ..., "level": n, ...fields}. A report that would take the file
// past its size cap first moves it to "analytics.1.jsonl" (replacing the one there): the newest
// reports are kept, in at most twice the cap. Every report is also queued for a collector in the
// data folder's "outbox" (ReportQueue), written before the report file, so a kill never leaves a
// report in the file that the collector will not get; StartDelivery sends the queue. Reports go
// to the current runtime's data folder, and the switch, the cap and the kept line are its own.
class Analytics {
 public:
  static void LevelStart(int level);
  static void LevelComplete(int level);
  static void LevelFail(int level);
  // A currency change: its type, the signed amount, the balance after it and its source.
  static void Transaction(std::string_view currency, int level, int64_t amount, int64_t balance,
                          std::string_view source);
  // A named interface event.
  static void Event(std::string_view name, int level);
  // Any other report; `fields` is an object whose members follow "kind" and "level".
  static void Report(std::string_view kind, int level, const JsonOut& fields);

  // Works out the report file of the current data folder and makes room for a line, which the
  // first report does otherwise: call it at start-up so that no report in play allocates.
  static void Open();
  // Sends the queued reports, those of earlier runs first, to the collector at `url` from the
  // services' worker (ReportUploader). False, with one warning, when the URL is not one that is
  // fetched; the reports queue all the same, for a later run.
  static bool StartDelivery(std::string_view url);
  // The report queue's folder in the current data folder.
  static std::filesystem::path QueueFolder();
  // Off: reports go nowhere (tests that do not care).
  static void SetEnabled(bool enabled);
  static std::string FileName() { return "analytics.jsonl"; }
  static std::string RotatedFileName() { return "analytics.1.jsonl"; }
  static constexpr uint64_t DEFAULT_SIZE_CAP = uint64_t{1} << 20;
  // The size a report file grows to before it is rotated; 0 puts back the default.
  static void SetSizeCap(uint64_t bytes);
};

// `text` appended to `out` as one JSON string, quoted, with what JSON cannot hold raw escaped:
// the reports' lines and the batches sent to a collector are written with it.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Orvane::Engine
