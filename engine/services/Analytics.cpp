#include "engine/services/Analytics.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PersistentData.h"
#include "engine/services/ReportQueue.h"
#include "engine/services/ReportUploader.h"
#include "engine/services/ServiceWorker.h"

namespace Orvane::Engine {

namespace {

// Reports come during play (every coin), so a line is written into one kept buffer and the
// file's path is worked out once per data folder: a report allocates nothing. Each runtime
// reports into its own data folder, with its own switch and warning.
struct Writer {
  std::string line;
  std::filesystem::path folder;
  std::filesystem::path file;
  std::filesystem::path rotated;
  bool folderReady = false;
  // The report file's size, read once per data folder and then counted.
  bool sizeKnown = false;
  uint64_t size = 0;
  uint64_t cap = Analytics::DEFAULT_SIZE_CAP;
  bool enabled = true;
  bool warnedOnce = false;
  // The collector's queue: opened once per data folder (which allocates), then appended to.
  ReportQueue::Writer queue;
  bool queueTried = false;
  bool queueWarned = false;
};

Writer& TheWriter() { return Runtime::CurrentState<Writer>(); }

void AppendNumber(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Starts a line: {"kind":...,"level":n
std::string& Head(std::string_view kind, int level) {
  std::string& line = TheWriter().line;
  line.assign("{\"kind\":");
  AppendJsonString(line, kind);
  line += ",\"level\":";
  AppendNumber(line, level);
  return line;
}

void Field(std::string& line, std::string_view key, std::string_view value) {
  line += ',';
  AppendJsonString(line, key);
  line += ':';
  AppendJsonString(line, value);
}

void Field(std::string& line, std::string_view key, int64_t value) {
  line += ',';
  AppendJsonString(line, key);
  line += ':';
  AppendNumber(line, value);
}

// Follows a change of the data folder.
Writer& Follow() {
  Writer& w = TheWriter();
  if (w.folder.native() != PersistentData::Folder().native() || w.file.empty()) {
    w.folder = PersistentData::Folder();
    w.file = w.folder / Analytics::FileName();
    w.rotated = w.folder / Analytics::RotatedFileName();
    w.folderReady = false;
    w.sizeKnown = false;
    w.queue.Close();
    w.queueTried = false;
  }
  return w;
}

// Opens the queue of the current folder once (it allocates: Open does it at start-up).
void OpenQueue(Writer& w) {
  if (w.queueTried) return;
  w.queueTried = true;
  std::string error;
  if (!w.queue.Open(w.folder / ReportQueue::FOLDER_NAME, error) && !w.queueWarned) {
    Log::Warning("Analytics: reports are not queued for a collector: " + error);
    w.queueWarned = true;
  }
}

void Queue(Writer& w) {
  OpenQueue(w);
  if (!w.queue.IsOpen()) return;
  std::string error;
  if (!w.queue.Append(w.line, error) && !w.queueWarned) {
    Log::Warning("Analytics: a report was not queued for a collector: " + error);
    w.queueWarned = true;
  }
}

// A line that would take the file past its cap moves the file aside first (replacing the one
// moved aside before): the newest reports are kept, in at most twice the cap.
void RotateIfFull(Writer& w) {
  std::error_code ec;
  if (!w.sizeKnown) {
    const uintmax_t size = std::filesystem::file_size(w.file, ec);
    w.size = ec ? 0 : static_cast<uint64_t>(size);
    w.sizeKnown = true;
  }
  if (w.size == 0 || w.size + w.line.size() + 1 <= w.cap) return;
  // Only a file is replaced: a folder (or anything else) in the way stays, and the reports start
  // again from empty instead, so the file never grows past its cap.
  const auto target = std::filesystem::symlink_status(w.rotated, ec).type();
  const bool inTheWay =
      target != std::filesystem::file_type::not_found && target != std::filesystem::file_type::regular;
  if (!inTheWay) std::filesystem::rename(w.file, w.rotated, ec);
  if (inTheWay || ec) {
    std::string error;
    const bool emptied = PersistentData::Truncate(w.file, error);
    if (!w.warnedOnce)
      Log::Warning("Analytics: " + w.file.string() + " could not be moved to " + w.rotated.string() + " (" +
                   (inTheWay ? std::string("something that is not a file is there") : ec.message()) + "); " +
                   (emptied ? "its older reports were dropped instead" : "and could not be emptied: " + error));
    w.warnedOnce = true;
  }
  w.size = 0;
}

// Ends the line started by Head and appends it to the file.
void Write() {
  Writer& w = Follow();
  w.line += '}';
  if (!w.enabled) return;
  std::string error;
  if (!w.folderReady) w.folderReady = PersistentData::EnsureFolder(&error);
  // Queued first: a kill between the two leaves the collector one report more, never one less.
  if (w.folderReady) Queue(w);
  if (w.folderReady) RotateIfFull(w);
  bool written = w.folderReady && PersistentData::AppendLine(w.file, w.line, error);
  // The folder may have gone since it was made: make it again once.
  if (!written && w.folderReady)
    written = PersistentData::EnsureFolder(&error) && PersistentData::AppendLine(w.file, w.line, error);
  if (written) w.size += w.line.size() + 1;
  if (!written) {
    // One warning is enough; the game goes on without its reports.
    if (!w.warnedOnce) Log::Warning("Analytics: report not written: " + error);
    w.warnedOnce = true;
    w.folderReady = false;
  }
}
}  // namespace

void Analytics::SetEnabled(bool enabled) { TheWriter().enabled = enabled; }

void Analytics::SetSizeCap(uint64_t bytes) { TheWriter().cap = bytes > 0 ? bytes : DEFAULT_SIZE_CAP; }

void Analytics::Open() {
  Writer& w = Follow();
  w.line.reserve(512);
  if (w.enabled && !w.folderReady) w.folderReady = PersistentData::EnsureFolder();
  if (w.enabled && w.folderReady) OpenQueue(w);
}

std::filesystem::path Analytics::QueueFolder() { return PersistentData::Folder() / ReportQueue::FOLDER_NAME; }

bool Analytics::StartDelivery(std::string_view url) {
  std::string reason;
  const std::string shown = HttpClient::Redacted(url);
  if (!HttpClient::IsAllowedUrl(url, &reason)) {
    Log::Warning("Analytics: reports are not sent to " + shown + ": " + reason +
                 "; they wait in the data folder for a run that sends them");
    return false;
  }
  ReportUploader::Options options;
  options.m_Url = std::string(url);
  options.m_QueueFolder = QueueFolder();
  Log::Info("Analytics: reports go to " + shown + ", queued in " + options.m_QueueFolder.string() + " until then");
  ReportUploader::Start(ServiceWorker::Current(), std::move(options));
  return true;
}

void Analytics::LevelStart(int level) {
  Head("level_start", level);
  Write();
}

void Analytics::LevelComplete(int level) {
  Head("level_complete", level);
  Write();
}

void Analytics::LevelFail(int level) {
  Head("level_fail", level);
  Write();
}

void Analytics::Transaction(std::string_view currency, int level, int64_t amount, int64_t balance,
                            std::string_view source) {
  std::string& line = Head("transaction", level);
  Field(line, "currency", currency);
  Field(line, "amount", amount);
  Field(line, "balance", balance);
  Field(line, "source", source);
  Write();
}

void Analytics::Event(std::string_view name, int level) {
  Field(Head("event", level), "name", name);
  Write();
}

void Analytics::Report(std::string_view kind, int level, const JsonOut& fields) {
  std::string& line = Head(kind, level);
  fields.View().ForEachMember([&](std::string_view key, JsonNode value) {
    line += ',';
    AppendJsonString(line, key);
    line += ':';
    line += value.Dump();
  });
  Write();
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* const HEX = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += HEX[(c >> 4) & 0xF];
          out += HEX[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace Orvane::Engine
