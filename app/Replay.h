#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputQueue.h"

namespace Orvane::App {

// --record: each frame's input (from the input system's event hook), then its frame time and
// screen (after the frame), into a RecordingWriter. Steady frames allocate nothing.
class InputRecorder {
 public:
  bool Open(const std::string& path, const Recording& header, std::string& error);
  // InputSystem's event hook: this frame's events, as they are about to apply.
  void Events(const std::vector<Engine::InputQueue::Event>& events);
  // After the frame: writes it with the time it lasted and the screen it had.
  void EndFrame(float deltaTime);
  // The end record; false (with the reason) when the file was not fully written.
  bool Finish(uint64_t frames, uint64_t endHash, std::string& error);

 private:
  RecordingWriter m_Writer;
  std::vector<Engine::InputQueue::Event> m_Frame;
};

// --replay: gives each frame its recorded time (FrameLoopHooks::m_FrameTime), input (in place of
// whatever the queue holds, InputSystem's event hook) and screen. As a runtime system it stands
// where a window's would (add it after the input system): it sets the frame's screen in
// BeginFrame and moves on to the next frame in EndFrame.
class InputReplay : public Engine::RuntimeSystem {
 public:
  explicit InputReplay(const Recording& recording) : m_Recording(recording) {}
  // The recorded screen before the first frame.
  void SetStartScreen() const;
  float NextFrameTime() const;
  void ReplaceEvents(std::vector<Engine::InputQueue::Event>& events) const;
  void BeginFrame() override;
  void EndFrame() override { ++m_Frame; }
  size_t FramesPlayed() const { return m_Frame; }
  bool Done() const { return m_Frame >= m_Recording.m_Frames.size(); }

 private:
  const Recording& m_Recording;
  size_t m_Frame = 0;
};

// The executable's GNU build id as hexadecimal digits ("unknown" without one): recordings tell
// the build they were made by.
std::string BuildId();
// FNV-1a over every regular file under `folder` (relative paths and contents, in path order).
uint64_t HashFolder(const std::filesystem::path& folder);

}  // namespace Orvane::App
