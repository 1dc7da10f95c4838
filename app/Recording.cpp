/*
 * Writes and reads a binary recording of a run: a header with the starting state, one record per
 * frame with its input events, and an end record with the frame count and a hash. RecordingWriter
 * is called in that order: Open, Frame for each frame, then Finish. Recording::Load reads a file
 * into memory and hands it to Parse, which walks it with Reader. The two sides share no layout
 * description, so a field added, moved or resized in one has to change in the other too. A
 * recording cut off after its header still loads, with its whole frames.
 */
#include "app/Recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/assets/OutputFile.h"
#include "engine/core/BitCast.h"

namespace Orvane::App {

namespace {

// Six characters without a closing zero, so sizeof MAGIC is exactly the number of bytes in the
// file.
constexpr char MAGIC[6] = {'O', 'R', 'V', 'R', 'E', 'C'};
// Parse accepts this number alone. A change of layout needs a new one, or files in the old layout
// would be misread.
constexpr uint16_t VERSION = 1;
constexpr uint8_t FRAME_RECORD = 'F';
constexpr uint8_t END_RECORD = 'E';
// A frame longer than this is no frame of a run (the real clock stood still in a debugger for an
// hour at most).
constexpr float MAX_FRAME_SECONDS = 3600.0f;
// 65536 pixels a side.
constexpr int32_t MAX_SCREEN_PIXELS = 1 << 16;

using Event = Engine::InputQueue::Event;

// Appends the value least significant byte first, whatever the machine's own order: the uint16_t
// 0x0102 becomes the bytes 02 01. The cast to an unsigned type of the same size lets floats go
// through the same shifts.
template <class T>
void Encode(std::string& out, T value) {
  using U = std::conditional_t<
      sizeof(T) == 8, uint64_t,
      std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;
  const U bits = Engine::BitCast<U>(value);
  for (size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// A presence byte, a 32-bit size, then the text. The flag tells an absent text (0, size 0) from an
// empty one (1, size 0).
void EncodeText(std::string& out, const std::optional<std::string>& text) {
  Encode<uint8_t>(out, text ? 1 : 0);
  Encode<uint32_t>(out, text ? static_cast<uint32_t>(text->size()) : 0);
  if (text) out += *text;
}

void EncodeScreen(std::string& out, const Recording::Screen& screen) {
  Encode(out, screen.m_Width);
  Encode(out, screen.m_Height);
  Encode(out, screen.m_Dpi);
}

// Reads a recording front to back; every read checks that the bytes are there.
class Reader {
 public:
  // Keeps a view, not a copy, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
  size_t Offset() const { return m_Offset; }
  bool AtEnd() const { return m_Offset >= m_Bytes.size(); }

  // A read failed because the bytes ended.
  bool Short() const { return m_Short; }

  template <class T>
  bool Read(T& out) {
    // m_Offset never passes the size, so the subtraction cannot wrap, as an addition on the left
    // might. A failed read moves nothing and leaves `out` as it was.
    if (m_Bytes.size() - m_Offset < sizeof(T)) {
      m_Short = true;
      return false;
    }
    using U = std::conditional_t<
        sizeof(T) == 8, uint64_t,
        std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<U>(static_cast<unsigned char>(m_Bytes[m_Offset + i])) << (8 * i);
    m_Offset += sizeof(T);
    out = Engine::BitCast<T>(bits);
    return true;
  }
  // Reads what EncodeText wrote. An absent text leaves `out` untouched, which works because Parse
  // starts from a fresh Recording.
  bool ReadText(std::optional<std::string>& out, std::string& error, const char* what) {
    uint8_t present = 0;
    uint32_t size = 0;
    if (!Read(present) || !Read(size)) return Fail(error, std::string("cut short in the ") + what);
    if (present > 1) return Fail(error, std::string("bad presence flag of the ") + what);
    if (size > Recording::MAX_TEXT_BYTES)
      return Fail(error, std::string("the ") + what + " is larger than " +
                             std::to_string(Recording::MAX_TEXT_BYTES >> 20) + " MiB");
    // With the size capped above and compared here with the bytes left, a damaged size field
    // cannot cause a huge allocation or a read past the end.
    if (m_Bytes.size() - m_Offset < size) return Fail(error, std::string("cut short in the ") + what);
    if (present)
      out = std::string(m_Bytes.substr(m_Offset, size));
    else if (size != 0)
      return Fail(error, std::string("an absent ") + what + " with a size");
    m_Offset += size;
    return true;
  }
  // False has two meanings: the bytes ended, when Short() is true, or a value is out of range,
  // when it is not. Parse asks Short() to choose between a cut recording and an error.
  bool ReadScreen(Recording::Screen& screen) {
    if (!Read(screen.m_Width) || !Read(screen.m_Height) || !Read(screen.m_Dpi)) return false;
    return screen.m_Width > 0 && screen.m_Height > 0 && screen.m_Width <= MAX_SCREEN_PIXELS &&
           screen.m_Height <= MAX_SCREEN_PIXELS && std::isfinite(screen.m_Dpi) && screen.m_Dpi > 0.0f;
  }
  // Returns false so that callers can report and leave in one statement. The offset is where the
  // last successful read ended, so a bad value is reported just after its own bytes.
  bool Fail(std::string& error, const std::string& why) const {
    error = why + " (at byte " + std::to_string(m_Offset) + ")";
    return false;
  }

 private:
  std::string_view m_Bytes;
  size_t m_Offset = 0;
  bool m_Short = false;
};

// False means cut or invalid, told apart by Short() as with ReadScreen.
bool ReadEvent(Reader& in, Event& event) {
  uint8_t type = 0;
  int32_t id = 0, key = 0;
  float x = 0.0f, y = 0.0f;
  if (!in.Read(type) || !in.Read(id) || !in.Read(x) || !in.Read(y) || !in.Read(key)) return false;
  // The type and key are range-checked as plain integers before the casts below make enum values
  // of them.
  if (type > static_cast<uint8_t>(Event::Type::MouseMove) || !std::isfinite(x) || !std::isfinite(y)) return false;
  if (key < 0 || key > static_cast<int32_t>(Engine::Key::Unknown)) return false;
  event.m_Type = static_cast<Event::Type>(type);
  event.m_Id = id;
  event.m_Position = {x, y};
  event.m_Key = static_cast<Engine::Key>(key);
  return true;
}

}  // namespace

// On false, `error` says why and `out` may be partly filled. True covers a cut recording too,
// marked by m_CutShort where a record was broken off.
bool Recording::Parse(std::string_view bytes, Recording& out, std::string& error) {
  out = Recording();
  Reader in(bytes);
  // The size is tested first so that memcmp does not read past a shorter input.
  if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "not a recording of this game";
    return false;
  }
  char magic[sizeof MAGIC];
  // The bytes were compared above; these reads just move the reader past them.
  for (char& c : magic) in.Read(c);
  uint16_t version = 0;
  if (!in.Read(version)) return in.Fail(error, "cut short in the header");
  if (version != VERSION)
    return in.Fail(
        error, "format version " + std::to_string(version) + ", this build plays version " + std::to_string(VERSION));
  uint32_t buildSize = 0;
  if (!in.Read(out.m_Seed) || !in.Read(out.m_FixedDeltaTime) || !in.Read(buildSize))
    return in.Fail(error, "cut short in the header");
  // Zero is let through, the value Options uses for real time.
  if (!std::isfinite(out.m_FixedDeltaTime) || out.m_FixedDeltaTime < 0.0 || out.m_FixedDeltaTime > 1.0)
    return in.Fail(error, "a frame time of " + std::to_string(out.m_FixedDeltaTime) + " s");
  if (buildSize > 256) return in.Fail(error, "a build id of " + std::to_string(buildSize) + " bytes");
  for (uint32_t i = 0; i < buildSize; ++i) {
    char c = 0;
    if (!in.Read(c)) return in.Fail(error, "cut short in the build id");
    out.m_Build += c;
  }
  if (!in.Read(out.m_AssetsHash)) return in.Fail(error, "cut short in the header");
  if (!in.ReadScreen(out.m_StartScreen)) return in.Fail(error, "a bad start screen size");
  if (!in.ReadText(out.m_Save, error, "save") || !in.ReadText(out.m_RemoteConfig, error, "remote configuration"))
    return false;

  // Ends at the end record or when the bytes run out. m_EndHash is set by a whole end record and
  // by nothing else.
  while (!in.AtEnd()) {
    uint8_t tag = 0;
    in.Read(tag);
    if (tag == END_RECORD) {
      uint64_t frames = 0, hash = 0;
      // The frames before a cut end record are whole, so they are kept rather than refused.
      if (!in.Read(frames) || !in.Read(hash)) {
        out.m_CutShort = true;
        break;
      }
      if (frames != out.m_Frames.size())
        return in.Fail(error, "the end record counts " + std::to_string(frames) + " frames, the file holds " +
                                  std::to_string(out.m_Frames.size()));
      if (!in.AtEnd()) return in.Fail(error, "bytes after the end record");
      out.m_EndHash = hash;
      break;
    }
    if (tag != FRAME_RECORD) return in.Fail(error, "an unknown record");
    // A run killed while it recorded leaves its last frame cut: the whole frames before it play.
    const size_t eventsBefore = out.m_Events.size();
    // Takes back the events already added for the broken frame; otherwise m_Events would end with
    // entries that belong to no frame.
    auto cut = [&] {
      out.m_Events.resize(eventsBefore);
      out.m_CutShort = true;
    };
    Frame frame;
    uint16_t count = 0;
    if (!in.Read(frame.m_DeltaTime) || !in.ReadScreen(frame.m_Screen) || !in.Read(count)) {
      // Short() is not reset once set, which is fine here because a cut leaves the loop at once.
      if (in.Short()) {
        cut();
        break;
      }
      return in.Fail(error, "a bad screen size in frame " + std::to_string(out.m_Frames.size()));
    }
    if (!std::isfinite(frame.m_DeltaTime) || frame.m_DeltaTime < 0.0f || frame.m_DeltaTime > MAX_FRAME_SECONDS)
      return in.Fail(
          error, "frame " + std::to_string(out.m_Frames.size()) + " lasts " + std::to_string(frame.m_DeltaTime) + " s");
    if (count > MAX_EVENTS_PER_FRAME)
      return in.Fail(error, std::to_string(count) + " events in frame " + std::to_string(out.m_Frames.size()));
    // A frame's events are a slice of the shared m_Events: after frames with 2 and 3 events, the
    // next one starts at index 5.
    frame.m_FirstEvent = static_cast<uint32_t>(out.m_Events.size());
    frame.m_EventCount = count;
    bool whole = true;
    for (uint16_t i = 0; i < count && whole; ++i) {
      Event event;
      if (ReadEvent(in, event))
        out.m_Events.push_back(event);
      else if (in.Short())
        whole = false;
      else
        return in.Fail(error, "a bad event in frame " + std::to_string(out.m_Frames.size()));
    }
    if (!whole) {
      cut();
      break;
    }
    // Added once its events are all in, so m_Frames holds whole frames.
    out.m_Frames.push_back(frame);
  }
  return true;
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
  // Opened without blocking, so that a FIFO or a device named by mistake is refused, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  std::string bytes;
  bool ok = false;
  // Asks about the open descriptor rather than the path, so the file checked is the one read. The
  // size is capped before memory is taken for it.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "the recording " + path + " is not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > MAX_FILE_BYTES) {
    error = "the recording " + path + " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
  } else {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    ok = true;
    while (ok && done < bytes.size()) {
      // One read may return fewer bytes than asked, so the loop carries on from `done`. An
      // interrupted call is repeated, and 0 means that the file has shrunk since its size was
      // taken.
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = "cannot read the recording " + path + ": " + (n < 0 ? std::strerror(errno) : "cut short");
        ok = false;
      } else {
        done += static_cast<size_t>(n);
      }
    }
  }
  ::close(fd);
  if (!ok) return false;
  if (!Parse(bytes, out, error)) {
    error = "the recording " + path + " cannot be played: " + error;
    return false;
  }
  return true;
}

RecordingWriter::~RecordingWriter() {
  // Reached with an open file when Finish was not called: the recording then has no end record,
  // but Parse still takes its frames.
  if (m_File) std::fclose(m_File);
}

// A failure is remembered, not returned, so that Frame need not handle errors in play; Finish
// reports it.
void RecordingWriter::Put(const void* data, size_t size) {
  if (m_File && std::fwrite(data, 1, size, m_File) != size) m_Failed = true;
}

// Writes the header fields in the order Parse reads them. True means that the file was opened; a
// failed write of the header comes out in Finish.
bool RecordingWriter::Open(const std::string& path, const Recording& header, std::string& error) {
  std::string reason;
  m_File = Engine::OutputFile::OpenStream(path, reason);
  if (!m_File) {
    error = "--record " + path + ": " + reason;
    return false;
  }
  m_Path = path;
  std::string bytes(MAGIC, sizeof MAGIC);
  Encode(bytes, VERSION);
  Encode(bytes, header.m_Seed);
  Encode(bytes, header.m_FixedDeltaTime);
  // The explicit type keeps the size at the four bytes Parse reads, where a size_t may take eight.
  Encode<uint32_t>(bytes, static_cast<uint32_t>(header.m_Build.size()));
  bytes += header.m_Build;
  Encode(bytes, header.m_AssetsHash);
  EncodeScreen(bytes, header.m_StartScreen);
  EncodeText(bytes, header.m_Save);
  EncodeText(bytes, header.m_RemoteConfig);
  Put(bytes.data(), bytes.size());
  return true;
}

void RecordingWriter::Frame(float deltaTime, const Recording::Screen& screen, const std::vector<Event>& events) {
  if (!m_File) return;
  // One frame's bytes, put together on the stack: recording allocates nothing in play.
  unsigned char record[1 + 4 + 12 + 2];
  // Events past the limit are dropped and the clipped count is written, since Parse refuses a
  // frame that claims more.
  const size_t count = std::min<size_t>(events.size(), Recording::MAX_EVENTS_PER_FRAME);
  size_t at = 0;
  // The same byte order as Encode, for values of four or two bytes, but into the fixed buffer.
  auto put = [&](auto value) {
    const auto bits = Engine::BitCast<std::conditional_t<sizeof(value) == 4, uint32_t, uint16_t>>(value);
    for (size_t i = 0; i < sizeof(value); ++i) record[at++] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
  };
  record[at++] = FRAME_RECORD;
  put(deltaTime);
  put(screen.m_Width);
  put(screen.m_Height);
  put(screen.m_Dpi);
  put(static_cast<uint16_t>(count));
  Put(record, at);
  for (size_t e = 0; e < count; ++e) {
    const Event& event = events[e];
    // 17 bytes: the type, then the id, x, y and key at four bytes each, as ReadEvent takes them.
    unsigned char item[1 + 4 * 4];
    at = 0;
    item[at++] = static_cast<unsigned char>(event.m_Type);
    auto putItem = [&](auto value) {
      const auto bits = Engine::BitCast<uint32_t>(value);
      for (size_t i = 0; i < 4; ++i) item[at++] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
    };
    putItem(static_cast<int32_t>(event.m_Id));
    putItem(event.m_Position.x);
    putItem(event.m_Position.y);
    putItem(static_cast<int32_t>(event.m_Key));
    Put(item, at);
  }
}

// With no file open there is nothing to finish and that counts as success, so a second call is
// harmless.
bool RecordingWriter::Finish(uint64_t frames, uint64_t endHash, std::string& error) {
  if (!m_File) return true;
  std::string bytes;
  Encode<uint8_t>(bytes, END_RECORD);
  Encode(bytes, frames);
  Encode(bytes, endHash);
  Put(bytes.data(), bytes.size());
  // fclose writes out what is still buffered, so a full disk may show here first. The stream is
  // gone even when it fails, so m_File is cleared either way to keep the destructor from closing
  // it again.
  const bool closed = std::fclose(m_File) == 0;
  m_File = nullptr;
  if (m_Failed || !closed) {
    error = "the recording " + m_Path + " was not fully written: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace Orvane::App
