/*
 * Moves report lines through numbered segment files, from a writer at one end to a reader at the
 * other. The two share no memory: they meet in the folder, where a segment's number gives its
 * place in the order. The reader keeps a position (a segment and a byte range in it) and saves the
 * range of a new batch before handing the batch out. Next() answers that same range until
 * Acknowledge() moves the position past it. A segment read to its end is deleted by a later
 * Next(), once a newer one is listed.
 */
#include "engine/services/ReportQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

#include "engine/assets/Json.h"
#include "engine/services/PersistentData.h"

namespace Orvane::Engine {

namespace {
// The largest uint64_t, 18446744073709551615, has 20 digits, so every segment number fits, and
// padding with zeros keeps the names the same length.
constexpr size_t DIGITS = 20;
constexpr std::string_view SUFFIX = ".jsonl";

// Each of the eight draws gives its low 16 bits as four hex digits, lowest nibble first (0x1234
// gives "4321"), so an id has 32 characters. They are lower-case, as the check in Load() demands.
std::string RandomClientId() {
  std::random_device device;
  static const char* const HEX = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 8; ++i) {
    const unsigned value = device();
    for (int nibble = 0; nibble < 4; ++nibble) id += HEX[(value >> (nibble * 4)) & 0xF];
  }
  return id;
}

// Counts line feeds, so a last line without one is left out: "a\nb" counts 1.
uint64_t CountLines(std::string_view text) { return static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n')); }
}  // namespace

// Length, suffix and all 20 characters must match, so the state file beside the segments answers
// nothing. A number too large for uint64_t is refused through `ec`.
std::optional<uint64_t> ReportQueue::SegmentNumber(std::string_view fileName) {
  if (fileName.size() != DIGITS + SUFFIX.size() || fileName.substr(DIGITS) != SUFFIX) return std::nullopt;
  uint64_t number = 0;
  const auto [end, ec] = std::from_chars(fileName.data(), fileName.data() + DIGITS, number);
  if (ec != std::errc() || end != fileName.data() + DIGITS) return std::nullopt;
  return number;
}

// ---- Writer ----

bool ReportQueue::Writer::Open(const std::filesystem::path& folder, std::string& error) {
  Close();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    error = "cannot create " + folder.string();
    return false;
  }
  // An empty folder leaves 0 here, so the first segment is number 1.
  uint64_t last = 0;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (auto number = SegmentNumber(it->path().filename().string())) last = std::max(last, *number);
  // A run never appends to a segment of an earlier one: a line a kill cut short stays there.
  m_Segment = last + 1;
  // The zeros hold the place of the digits. The whole path is allocated here, so that later
  // segments only overwrite them.
  m_Path = (folder / std::string(DIGITS, '0')).string() + std::string(SUFFIX);
  m_DigitsAt = m_Path.size() - SUFFIX.size() - DIGITS;
  SetSegmentName();
  m_Bytes = 0;
  return true;
}

// Fills the digits from the right and copies them over the old ones: 42 becomes eighteen zeros and
// "42". The length never changes, so the path does not allocate.
void ReportQueue::Writer::SetSegmentName() {
  char digits[DIGITS + 1];
  uint64_t value = m_Segment;
  for (size_t i = DIGITS; i-- > 0;) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  std::memcpy(m_Path.data() + m_DigitsAt, digits, DIGITS);
}

// The segment's file is made at its first line, so a run without reports leaves no empty file.
// After a failure the line is not kept here: the caller learns of it from the answer.
bool ReportQueue::Writer::Append(std::string_view line, std::string& error) {
  if (m_Path.empty()) {
    error = "the report queue is not open";
    return false;
  }
  if (m_Fd < 0) {
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, and O_NONBLOCK keeps the
    // open from hanging on a pipe that nobody reads.
    m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (m_Fd >= 0 && (::fstat(m_Fd, &info) != 0 || !S_ISREG(info.st_mode))) {
      ::close(m_Fd);
      m_Fd = -1;
      // The message below reads errno, which a successful fstat or the close would leave
      // meaningless.
      errno = EINVAL;
    }
    if (m_Fd < 0) {
      error = "cannot open the report queue's segment " + m_Path + ": " + std::strerror(errno);
      return false;
    }
  }
  // Line and feed go out in one call without being joined in a buffer first, which would allocate.
  char feed = '\n';
  iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&feed, 1}};
  ssize_t written;
  do written = ::writev(m_Fd, parts, 2);
  while (written < 0 && errno == EINTR);
  // A short write counts as a failure too, since part of the line may already be in the file.
  if (written != static_cast<ssize_t>(line.size() + 1)) {
    error = "cannot write the report queue's segment " + m_Path;
    // The next line starts a segment of its own rather than following a torn one.
    Close();
    ++m_Segment;
    SetSegmentName();
    return false;
  }
  m_Bytes += line.size() + 1;
  // Tested after the write, so a segment may pass the limit by part of a line: 32,700 bytes and a
  // line of 99 with its feed make 32,800, and the segment is closed. The next file appears only
  // with the next line.
  if (m_Bytes >= SEGMENT_BYTES) {
    ::close(m_Fd);
    m_Fd = -1;
    ++m_Segment;
    SetSegmentName();
    m_Bytes = 0;
  }
  return true;
}

// The path and number stay, so IsOpen() still answers true and a later Append() goes on at the end
// of the same segment.
void ReportQueue::Writer::Close() {
  if (m_Fd >= 0) ::close(m_Fd);
  m_Fd = -1;
}

// ---- Reader ----

ReportQueue::Reader::Reader(std::filesystem::path folder, uint64_t maxBytes)
    : m_Folder(std::move(folder)), m_MaxBytes(maxBytes) {}

std::filesystem::path ReportQueue::Reader::SegmentPath(uint64_t segment) const {
  char name[DIGITS + 1];
  std::snprintf(name, sizeof name, "%020llu", static_cast<unsigned long long>(segment));
  return m_Folder / (std::string(name) + std::string(SUFFIX));
}

// A directory lists its files in no set order; DropOverCap() and the search in Next() both need
// them ascending.
std::vector<uint64_t> ReportQueue::Reader::Segments() const {
  std::vector<uint64_t> segments;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(m_Folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (auto number = SegmentNumber(it->path().filename().string())) segments.push_back(*number);
  std::sort(segments.begin(), segments.end());
  return segments;
}

// Reads the state file once, at the first call that needs it; after that the copy in memory
// counts, even when a save fails.
void ReportQueue::Reader::Load() {
  if (m_Loaded) return;
  m_Loaded = true;
  std::string text, error;
  if (PersistentData::ReadAll(m_Folder / STATE_FILE_NAME, text, error, 64 * 1024))
    if (auto doc = JsonDocument::Parse(text); doc && doc->Root().IsObject()) {
      const JsonNode root = doc->Root();
      m_State.client = root.StringOr("client", "");
      // A missing, negative or non-integer value reads as 0.
      auto number = [&](const char* key) {
        int64_t value = 0;
        return root.Get(key).GetInt(value) && value > 0 ? static_cast<uint64_t>(value) : uint64_t{0};
      };
      m_State.segment = number("segment");
      m_State.from = number("from");
      // `to` is never below `from`; when they are equal, no batch is in flight.
      m_State.to = std::max(number("to"), m_State.from);
      m_State.dropped = number("dropped");
      m_State.batchDropped = number("batch_dropped");
    }
  // An id is letters and digits only: it goes into batch ids and file-free places alone.
  const bool plain = !m_State.client.empty() && m_State.client.size() <= 64 &&
                     std::all_of(m_State.client.begin(), m_State.client.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
  // Without a usable id the whole state goes, position included: the segments still present are
  // read from their start and sent under a new id. It is saved at once, so the next run finds the
  // same id.
  if (!plain) {
    m_State = State{};
    m_State.client = RandomClientId();
    Save();
  }
}

// A failed write does not stop the queue. Only the first failure is kept for TakeProblem(), so a
// full disk is not reported at every batch.
void ReportQueue::Reader::Save() {
  JsonOut out = JsonOut::Object();
  out.Set("client", m_State.client);
  out.Set("segment", m_State.segment);
  out.Set("from", m_State.from);
  out.Set("to", m_State.to);
  out.Set("dropped", m_State.dropped);
  out.Set("batch_dropped", m_State.batchDropped);
  std::string error;
  if (!PersistentData::WriteAtomic(m_Folder / STATE_FILE_NAME, out.Dump(), error) && !m_ProblemSaid) {
    m_Problem = error;
    m_ProblemSaid = true;
  }
}

std::string ReportQueue::Reader::TakeProblem() {
  std::string problem;
  problem.swap(m_Problem);
  return problem;
}

const std::string& ReportQueue::Reader::ClientId() {
  Load();
  return m_State.client;
}

// Deletes segments from the oldest until the rest fit or one is left. With a cap of 250 bytes and
// three segments of 100, the first goes and 200 bytes remain.
void ReportQueue::Reader::DropOverCap(std::vector<uint64_t>& segments) {
  uint64_t total = 0;
  std::vector<uint64_t> sizes;
  for (uint64_t segment : segments) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(SegmentPath(segment), ec);
    sizes.push_back(ec ? 0 : static_cast<uint64_t>(size));
    total += sizes.back();
  }
  // The newest segment is the one the game may be writing: it stays.
  size_t first = 0;
  while (total > m_MaxBytes && segments.size() - first > 1) {
    const uint64_t segment = segments[first];
    std::string text, error;
    PersistentData::ReadAll(SegmentPath(segment), text, error);
    // Lines before `from` were already acknowledged and are not lost; those of a batch in flight
    // are counted. A segment older than the position adds nothing.
    const uint64_t sent = segment == m_State.segment ? std::min<uint64_t>(m_State.from, text.size()) : 0;
    if (segment >= m_State.segment) m_State.dropped += CountLines(std::string_view(text).substr(sent));
    std::error_code ec;
    std::filesystem::remove(SegmentPath(segment), ec);
    total -= sizes[first];
    ++first;
    if (segment == m_State.segment) {
      // The batch in flight went with it.
      m_State.from = m_State.to = 0;
      m_State.batchDropped = 0;
    }
    // The position steps over the deleted segment, but an older leftover must not pull it back.
    m_State.segment = std::max(m_State.segment, segment + 1);
  }
  if (first > 0) {
    segments.erase(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(first));
    Save();
  }
}

// Each turn of the loop either answers or moves the position on: to a newer segment, or past a
// stretch with nothing to send.
std::optional<ReportQueue::Batch> ReportQueue::Reader::Next(size_t maxReports, size_t maxBytes) {
  Load();
  for (;;) {
    // Listed before any segment is read: a segment with a newer one beside it is complete.
    std::vector<uint64_t> segments = Segments();
    DropOverCap(segments);
    if (segments.empty()) return std::nullopt;
    // The first segment at or after the position: a new queue stands at 0 and finds segment 1.
    auto at = std::lower_bound(segments.begin(), segments.end(), m_State.segment);
    if (at == segments.end()) return std::nullopt;
    if (*at != m_State.segment) {
      // The segment of the state is gone (delivered, or deleted by hand): the next one.
      m_State.segment = *at;
      m_State.from = m_State.to = 0;
      m_State.batchDropped = 0;
    }
    const bool complete = at + 1 != segments.end();
    std::string text, error;
    if (!PersistentData::ReadAll(SegmentPath(m_State.segment), text, error)) text.clear();
    const std::string_view all(text);

    Batch batch;
    batch.m_Segment = m_State.segment;
    batch.m_From = std::min<uint64_t>(m_State.from, all.size());
    uint64_t end = batch.m_From;
    uint64_t invalid = 0;
    // A saved range is read again exactly, whatever limits this call brings, so that the batch id
    // keeps standing for the same reports. A range reaching past the end of the file is not taken
    // up again.
    const bool inFlight = m_State.to > m_State.from && m_State.to <= all.size();
    const uint64_t limit = inFlight ? m_State.to : all.size();
    // The limits are tested before each line, so the last one may go over: with `maxBytes` 100 and
    // lines of 60 bytes, two are taken.
    while (end < limit && (inFlight || (batch.m_Reports.size() < maxReports && end - batch.m_From < maxBytes))) {
      const size_t feed = all.find('\n', end);
      // A line without its feed may still be on its way to the disk; it waits for a later call.
      if (feed == std::string_view::npos || feed >= limit) break;
      const std::string_view line = all.substr(end, feed - end);
      end = feed + 1;
      // A line that is no JSON object (a disk that lost a write) is counted, not sent.
      auto doc = JsonDocument::Parse(line);
      if (doc && doc->Root().IsObject())
        batch.m_Reports.emplace_back(line);
      else if (!line.empty())
        ++invalid;
    }
    if (end == batch.m_From) {
      if (!complete) return std::nullopt;
      // Delivered to its end (a line a kill cut short is lost with it): the next segment.
      if (end < all.size()) ++m_State.dropped;
      std::error_code ec;
      std::filesystem::remove(SegmentPath(m_State.segment), ec);
      m_State.segment = *(at + 1);
      m_State.from = m_State.to = 0;
      m_State.batchDropped = 0;
      // Should the run end between the removal and this save, the state names a missing segment,
      // and the search above goes on to the next one.
      Save();
      continue;
    }
    batch.m_To = end;
    // The saved count already includes the invalid lines, so a repeated batch carries the same
    // number as the first time.
    if (inFlight) {
      batch.m_Dropped = m_State.batchDropped;
    } else {
      // The losses move from the queue to this batch: 3 dropped earlier and 1 invalid line make 4,
      // and the queue starts again from 0.
      batch.m_Dropped = m_State.dropped + invalid;
      m_State.dropped = 0;
      m_State.batchDropped = batch.m_Dropped;
      m_State.to = end;
      Save();
    }
    batch.m_Id = m_State.client + "-" + std::to_string(batch.m_Segment) + "-" + std::to_string(batch.m_From);
    // The count goes back to the queue before Acknowledge() clears the batch's, so the next batch
    // carries it.
    if (batch.m_Reports.empty()) {
      // Nothing in it worth a request: it is delivered as it stands.
      m_State.dropped += batch.m_Dropped;
      Acknowledge(batch);
      continue;
    }
    return batch;
  }
}

// A batch from a segment the position has left changes nothing. The file itself stays; Next()
// deletes it.
void ReportQueue::Reader::Acknowledge(const Batch& batch) {
  if (batch.m_Segment != m_State.segment) return;
  m_State.from = m_State.to = batch.m_To;
  m_State.batchDropped = 0;
  Save();
}

uint64_t ReportQueue::Reader::CountWaiting() {
  Load();
  uint64_t waiting = 0;
  for (uint64_t segment : Segments()) {
    if (segment < m_State.segment) continue;
    std::string text, error;
    if (!PersistentData::ReadAll(SegmentPath(segment), text, error)) continue;
    const uint64_t from = segment == m_State.segment ? std::min<uint64_t>(m_State.from, text.size()) : 0;
    waiting += CountLines(std::string_view(text).substr(from));
  }
  return waiting;
}

}  // namespace Orvane::Engine
