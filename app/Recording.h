#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputQueue.h"

namespace Orvane::App {

// A recorded run (--record, --replay): what it started from and, frame by frame, how long the
// frame lasted, the screen it had and the input that applied in it (taken from the input
// queue, so the bot's injected drags and a player's mouse alike), then how it ended.
//
// File: "ORVREC" and a format version, the header's fields, then one record per frame ('F':
// dt, screen, events) and, when the recorded run quit normally, an end record ('E': frames,
// end state hash). Numbers are little-endian.
struct Recording {
  struct Screen {
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    float m_Dpi = 0.0f;
    bool operator==(const Screen&) const = default;
  };
  struct Frame {
    float m_DeltaTime = 0.0f;
    Screen m_Screen;
    uint32_t m_FirstEvent = 0;  // into m_Events
    uint32_t m_EventCount = 0;
  };

  // What the run started from.
  uint64_t m_Seed = 1;
  double m_FixedDeltaTime = 0.0;  // as given; 0 = real time
  std::string m_Build;            // the executable's build id
  uint64_t m_AssetsHash = 0;      // every file of the assets folder
  Screen m_StartScreen;
  std::optional<std::string> m_Save;          // data.json as it was; none when there was no save
  std::optional<std::string> m_RemoteConfig;  // the remote configuration file's text

  std::vector<Frame> m_Frames;
  std::vector<Engine::InputQueue::Event> m_Events;
  // From the end record; none when the recorded run was cut short.
  std::optional<uint64_t> m_EndHash;
  // The file ends inside a frame record (the recorded run was killed): the frames before it are
  // kept.
  bool m_CutShort = false;

  // Caps on what a file may hold, checked when it is read.
  static constexpr size_t MAX_FILE_BYTES = size_t{256} << 20;
  static constexpr size_t MAX_TEXT_BYTES = size_t{64} << 20;
  static constexpr uint32_t MAX_EVENTS_PER_FRAME = 4096;

  // Reads `bytes` (a whole file); false with the reason (naming what is wrong and where) when it
  // is not a recording this build can play.
  static bool Parse(std::string_view bytes, Recording& out, std::string& error);
  // Reads the file at `path` (a regular file, at most MAX_FILE_BYTES) and parses it.
  static bool Load(const std::string& path, Recording& out, std::string& error);
};

// Writes a recording as the run goes: the header at Open, a frame record per frame, the end
// record at Finish. Frames are buffered; a run cut short (killed) keeps what was flushed.
class RecordingWriter {
 public:
  ~RecordingWriter();
  // Writes the header (m_Frames, m_Events and m_EndHash of `header` are not used).
  bool Open(const std::string& path, const Recording& header, std::string& error);
  bool IsOpen() const { return m_File != nullptr; }
  void Frame(float deltaTime, const Recording::Screen& screen, const std::vector<Engine::InputQueue::Event>& events);
  // Writes the end record and closes the file; false (with the reason) when any write failed.
  bool Finish(uint64_t frames, uint64_t endHash, std::string& error);

 private:
  void Put(const void* data, size_t size);
  std::FILE* m_File = nullptr;
  std::string m_Path;
  bool m_Failed = false;
};

}  // namespace Orvane::App
