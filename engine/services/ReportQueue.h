#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

// Reports waiting for their collector, kept in a folder of the data folder so that they
// survive a kill and a restart delivers them. The main thread appends lines to the newest of a
// row of segment files (Writer: no allocation, one write per line, each run starting a segment
// of its own); the services' worker reads them in batches from the oldest (Reader), remembers
// in a state file which batch is in flight, and deletes a segment once it is delivered and a
// newer one exists. The folder is bounded: past its cap the oldest segments go, and the count
// of the reports lost with them travels with the next batch.
class ReportQueue {
 public:
  static constexpr const char* FOLDER_NAME = "outbox";
  static constexpr const char* STATE_FILE_NAME = "state.json";
  // A segment is closed at this size (and at the end of a run).
  static constexpr uint64_t SEGMENT_BYTES = 32 * 1024;
  static constexpr uint64_t DEFAULT_MAX_BYTES = 4u << 20;

  // The main thread's end.
  class Writer {
   public:
    Writer() = default;
    ~Writer() { Close(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Opens the queue in `folder` (made when missing), after the segments already there.
    // Allocates: call at start-up. False with the reason when the folder cannot be made.
    bool Open(const std::filesystem::path& folder, std::string& error);
    bool IsOpen() const { return !m_Path.empty(); }
    // Appends one report line (the line feed is added). Allocates nothing.
    bool Append(std::string_view line, std::string& error);
    void Close();

   private:
    void SetSegmentName();
    std::string m_Path;  // "<folder>/<20 digits>.jsonl", its digits rewritten in place
    size_t m_DigitsAt = 0;
    uint64_t m_Segment = 0;
    uint64_t m_Bytes = 0;
    int m_Fd = -1;
  };

  // Reports read for one request: their lines, as JSON texts, and who they are.
  struct Batch {
    // "<client>-<segment>-<offset>": the same reports always travel under the same id, also
    // when a restart sends them again.
    std::string m_Id;
    std::vector<std::string> m_Reports;
    // Reports lost before this batch (the queue's cap, a line a kill cut short).
    uint64_t m_Dropped = 0;
    uint64_t m_Segment = 0, m_From = 0, m_To = 0;
  };

  // The worker's end.
  class Reader {
   public:
    Reader(std::filesystem::path folder, uint64_t maxBytes = DEFAULT_MAX_BYTES);
    // The next batch to send: the one in flight when the last run stopped (the same id and
    // reports), else up to `maxReports` new reports (and about `maxBytes` of them). None when
    // nothing waits. Writes the state file (the batch in flight) before it answers.
    std::optional<Batch> Next(size_t maxReports, size_t maxBytes);
    // The collector holds the batch: the queue moves past it.
    void Acknowledge(const Batch& batch);
    // This queue's client id (random, made once per data folder, kept in the state file).
    const std::string& ClientId();
    // Reports in the queue now, the batch in flight included (a count of lines: a few reads).
    uint64_t CountWaiting();
    // Why the state file could not be written, once; empty otherwise.
    std::string TakeProblem();

   private:
    struct State {
      std::string client;
      uint64_t segment = 0, from = 0, to = 0;
      uint64_t dropped = 0, batchDropped = 0;
    };
    void Load();
    void Save();
    std::vector<uint64_t> Segments() const;
    std::filesystem::path SegmentPath(uint64_t segment) const;
    void DropOverCap(std::vector<uint64_t>& segments);

    std::filesystem::path m_Folder;
    uint64_t m_MaxBytes;
    State m_State;
    bool m_Loaded = false;
    std::string m_Problem;
    bool m_ProblemSaid = false;
  };

  // The segment number of a file name ("00000000000000000042.jsonl"), if it is one.
  static std::optional<uint64_t> SegmentNumber(std::string_view fileName);
};

}  // namespace Orvane::Engine
