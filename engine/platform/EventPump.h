#pragma once

#include <array>
#include <cstdint>
#include <functional>

union SDL_Event;

namespace Orvane::Engine {

// The platform's events, from SDL's queue to the engine: the mouse as finger 0 and touches as
// fingers 1 and up (InputQueue), keys (InputQueue), a closed window or a quit event
// (Application::RequestQuit), and the window's focus and minimised state, which pause the game.
// Poll it once a pass of the frame loop, before the frame (FrameLoopHooks::m_PollEvents and
// m_IsPaused); InputSystem applies what it queued in the next frame's BeginFrame.
//
// The window itself belongs to engine/render: the pump reads its sizes from SDL, so touch and
// mouse positions are in the drawable's pixels (Screen), y up.
//
// The mouse lock (engine/input's Mouse) is applied at the start of each poll: locked, the cursor
// goes (SDL's relative mode) and movement is queued as mouse moves besides the first finger's.
//
// Going to the background (the application's background events, the window or the browser's
// page hidden) is heard the moment SDL hears of it, through an event watch, not at the next
// poll: a hidden page gets no further frame to poll in, and a phone may end an application in
// the background without another word. Application::Paused is raised there and then, on the
// thread that pumps SDL's events (the main thread on the desktop and in the browser).
class EventPump {
 public:
  struct Options {
    // Pause (IsPaused) while the window is in the background or minimised.
    bool m_PauseOnFocusLoss = true;
  };

  EventPump();
  explicit EventPump(Options options);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Sees each SDL event (an SDL_Event, passed opaque so that this header stays free of SDL)
  // before the pump handles it: a debug panel's own interface. Returning true keeps a press
  // or a text from the engine; lifts (keys and buttons let go), window and quit events are
  // handled whatever it returns, so nothing stays held and no close is lost. One at a time;
  // an empty function removes it.
  using RawEventListener = std::function<bool(const void* sdlEvent)>;
  void SetRawEventListener(RawEventListener listener) { m_RawListener = std::move(listener); }

  // Handles every pending event.
  void Poll();
  // True while the game should stand still: the window lost the focus or was minimised, or the
  // application is in the background (and the options pause on that).
  bool IsPaused() const;
  bool HasFocus() const { return m_Focused; }
  bool IsMinimized() const { return m_Minimized; }
  // The window has no focus, is minimised or hidden, or the application is in the background.
  // Each change raises Application::Paused, as Poll handles the event that made it (as SDL
  // hears of it, for going to the background).
  bool IsAway() const { return !m_Focused || m_Minimized || m_Hidden || m_Background; }

 private:
  struct TouchSlot {
    int64_t touchFinger = 0;
    int id = 0;
  };
  // The small id (1 and up) a touch finger carries, given on its down; -1 for a finger not down.
  int FingerId(int64_t touchFinger, bool down);
  void ReleaseFinger(int64_t touchFinger);

  // Brings SDL's relative mouse mode in line with Mouse::IsLocked().
  void ApplyMouseLock();
  // SDL's event watch: the background and hidden states, as SDL hears of them.
  static int Watch(void* pump, SDL_Event* event);
  // Applies an event's background or hidden state; true when it was one of those.
  bool ApplyVisibility(const SDL_Event& event);
  // Raises Application::Paused when IsAway differs from what it last said.
  void RaiseAwayChange();

  Options m_Options;
  RawEventListener m_RawListener;
  bool m_RelativeMouse = false;
  bool m_Focused = true;
  bool m_Minimized = false;
  bool m_Hidden = false;
  bool m_Background = false;
  // What Application::Paused last said.
  bool m_SaidAway = false;
  bool m_MouseDown = false;
  // Touch fingers down now (id 0 = free). Phones report ten at most.
  std::array<TouchSlot, 10> m_Touches{};
};

}  // namespace Orvane::Engine
