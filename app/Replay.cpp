/*
 * Records a run's input and plays it back frame by frame, and computes the build id and folder
 * hash that tell which build and assets a run had. While recording, events wait in a buffer until
 * EndFrame writes them with the frame's time and screen. While replaying, one frame index picks
 * the time, events and screen, so all three must be asked for before EndFrame moves it on.
 */
#include "app/Replay.h"

// The build id is the ELF note the linker writes; a WebAssembly module has none.
#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Hash.h"
#include "engine/core/Screen.h"

namespace Orvane::App {

using Event = Engine::InputQueue::Event;

namespace {
// Room for a busy frame of input (a drag's move, a few taps, keys) before recording allocates.
constexpr size_t EVENTS_PER_FRAME = 64;

Recording::Screen CurrentScreen() { return {Engine::Screen::Width(), Engine::Screen::Height(), Engine::Screen::Dpi()}; }

void SetScreen(const Recording::Screen& screen) {
  if (!(screen == CurrentScreen())) Engine::Screen::Set(screen.m_Width, screen.m_Height, screen.m_Dpi);
}
}  // namespace

bool InputRecorder::Open(const std::string& path, const Recording& header, std::string& error) {
  m_Frame.reserve(EVENTS_PER_FRAME);
  return m_Writer.Open(path, header, error);
}

void InputRecorder::Events(const std::vector<Event>& events) { m_Frame.assign(events.begin(), events.end()); }

void InputRecorder::EndFrame(float deltaTime) {
  m_Writer.Frame(deltaTime, CurrentScreen(), m_Frame);
  // Clearing keeps the capacity, and a frame for which Events is not called is written with no
  // input instead of the previous frame's.
  m_Frame.clear();
}

bool InputRecorder::Finish(uint64_t frames, uint64_t endHash, std::string& error) {
  return m_Writer.Finish(frames, endHash, error);
}

void InputReplay::SetStartScreen() const { SetScreen(m_Recording.m_StartScreen); }

float InputReplay::NextFrameTime() const { return Done() ? 0.0f : m_Recording.m_Frames[m_Frame].m_DeltaTime; }

void InputReplay::ReplaceEvents(std::vector<Event>& events) const {
  // The live events are dropped even once the recording has run out, so the queue's own input
  // never mixes with a replay.
  events.clear();
  if (Done()) return;
  const Recording::Frame& frame = m_Recording.m_Frames[m_Frame];
  const auto first = m_Recording.m_Events.begin() + frame.m_FirstEvent;
  events.insert(events.end(), first, first + frame.m_EventCount);
}

void InputReplay::BeginFrame() {
  if (!Done()) SetScreen(m_Recording.m_Frames[m_Frame].m_Screen);
}

#ifndef __EMSCRIPTEN__
namespace {
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  auto* out = static_cast<std::string*>(data);
  // The first object listed is the executable itself.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
    const unsigned char* end = at + header.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      // Name and descriptor are each padded to 4 bytes: a name of 5 bytes takes 8, "GNU" with its
      // terminator takes 4.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      if (desc + note.n_descsz > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char* const HEX = "0123456789abcdef";
        for (uint32_t b = 0; b < note.n_descsz; ++b) {
          *out += HEX[desc[b] >> 4];
          *out += HEX[desc[b] & 0xF];
        }
        return 1;
      }
      at = desc + ((note.n_descsz + 3) & ~3u);
    }
  }
  // A non-zero result ends dl_iterate_phdr's walk, so a shared library's id is never taken for the
  // executable's.
  return 1;
}
}  // namespace

std::string BuildId() {
  std::string id;
  dl_iterate_phdr(FindBuildId, &id);
  return id.empty() ? "unknown" : id;
}
#else
std::string BuildId() { return "web"; }
#endif

uint64_t HashFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified, so without the sort the same files could give different
  // hashes.
  std::sort(files.begin(), files.end());
  uint64_t hash = Engine::FNV_OFFSET_BASIS;
  auto add = [&hash](const char* bytes, size_t size) { hash = Engine::Fnv1a({bytes, size}, hash); };
  char buffer[1 << 14];
  for (const auto& file : files) {
    const std::string name = std::filesystem::relative(file, folder, ec).generic_string();
    // The terminating zero is hashed too, which keeps name and contents apart: "ab" with "c"
    // differs from "a" with "bc".
    add(name.c_str(), name.size() + 1);
    // The last read usually comes up short and fails, yet gcount still holds its bytes: 20000
    // bytes arrive as 16384 and then 3616.
    std::ifstream in(file, std::ios::binary);
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) add(buffer, static_cast<size_t>(in.gcount()));
  }
  return hash;
}

}  // namespace Orvane::App
