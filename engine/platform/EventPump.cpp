#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Mouse.h"
#include "engine/services/Application.h"

namespace Orvane::Engine {

namespace {
Key TranslateKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_BACKQUOTE:
      return Key::BackQuote;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    default:
      return Key::Unknown;
  }
}

// Window points and drawable pixels of the window an event belongs to. An event that names no
// window known to SDL (a synthetic one) is taken to be in the screen's pixels.
struct WindowPixels {
  int windowWidth = 0, windowHeight = 0;
  int drawableWidth = 0, drawableHeight = 0;
};

WindowPixels PixelsOf(Uint32 windowId) {
  WindowPixels p{Screen::Width(), Screen::Height(), Screen::Width(), Screen::Height()};
  if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    SDL_GetWindowSize(window, &p.windowWidth, &p.windowHeight);
#ifndef __EMSCRIPTEN__
    // In the browser engine/render sizes the canvas's pixels itself, which SDL does not see:
    // the drawable is the screen's.
    SDL_GL_GetDrawableSize(window, &p.drawableWidth, &p.drawableHeight);
#endif
  }
  return p;
}

// Screen position (drawable pixels, y up) of a point given in window points from the top-left.
Vector2 MousePosition(Uint32 windowId, int x, int y) {
  const WindowPixels p = PixelsOf(windowId);
  const float sx = p.windowWidth > 0 ? static_cast<float>(p.drawableWidth) / p.windowWidth : 1.0f;
  const float sy = p.windowHeight > 0 ? static_cast<float>(p.drawableHeight) / p.windowHeight : 1.0f;
  return {x * sx, static_cast<float>(p.drawableHeight) - y * sy};
}

// Relative movement in window points, as drawable pixels with y up.
Vector2 MouseDelta(Uint32 windowId, int dx, int dy) {
  const WindowPixels p = PixelsOf(windowId);
  const float sx = p.windowWidth > 0 ? static_cast<float>(p.drawableWidth) / p.windowWidth : 1.0f;
  const float sy = p.windowHeight > 0 ? static_cast<float>(p.drawableHeight) / p.windowHeight : 1.0f;
  return {dx * sx, -dy * sy};
}

// Events the raw listener may keep from the engine: presses and text, never a lift, a window
// event or a quit.
bool MayBeKept(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
      return true;
    default:
      return false;
  }
}

// Touches come normalised to the window, 0..1 from the top-left.
Vector2 TouchPosition(Uint32 windowId, float x, float y) {
  const WindowPixels p = PixelsOf(windowId);
  return {x * p.drawableWidth, (1.0f - y) * p.drawableHeight};
}
}  // namespace

EventPump::EventPump() : EventPump(Options{}) {}
EventPump::EventPump(Options options) : m_Options(options) { SDL_AddEventWatch(&EventPump::Watch, this); }

EventPump::~EventPump() {
  SDL_DelEventWatch(&EventPump::Watch, this);
  if (m_MouseDown) SDL_CaptureMouse(SDL_FALSE);
  if (m_RelativeMouse) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void EventPump::ApplyMouseLock() {
  const bool lock = Mouse::IsLocked();
  if (lock == m_RelativeMouse) return;
  m_RelativeMouse = lock;
  // Without relative mode (a driver that has none) the movement still comes, while the cursor
  // stays in the window.
  SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
}

int EventPump::Watch(void* pump, SDL_Event* event) {
  auto& self = *static_cast<EventPump*>(pump);
  if (self.ApplyVisibility(*event)) self.RaiseAwayChange();
  return 1;
}

void EventPump::RaiseAwayChange() {
  if (IsAway() == m_SaidAway) return;
  m_SaidAway = !m_SaidAway;
  Application::Paused().Raise(m_SaidAway);
}

bool EventPump::ApplyVisibility(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      m_Background = true;
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      m_Background = false;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_HIDDEN && event.window.event != SDL_WINDOWEVENT_SHOWN) return false;
      m_Hidden = event.window.event == SDL_WINDOWEVENT_HIDDEN;
      return true;
    default:
      return false;
  }
}

bool EventPump::IsPaused() const { return m_Options.m_PauseOnFocusLoss && IsAway(); }

int EventPump::FingerId(int64_t touchFinger, bool down) {
  for (const TouchSlot& slot : m_Touches)
    if (slot.id != 0 && slot.touchFinger == touchFinger) return slot.id;
  if (!down) return -1;
  // The lowest id not in use, so ids stay small and a lifted finger's id is reused.
  for (int id = 1;; ++id) {
    bool taken = false;
    for (const TouchSlot& slot : m_Touches) taken = taken || slot.id == id;
    if (taken) continue;
    for (TouchSlot& slot : m_Touches)
      if (slot.id == 0) {
        slot = {touchFinger, id};
        return id;
      }
    return -1;  // more fingers than any screen reports: this one is ignored
  }
}

void EventPump::ReleaseFinger(int64_t touchFinger) {
  for (TouchSlot& slot : m_Touches)
    if (slot.id != 0 && slot.touchFinger == touchFinger) slot = {};
}

void EventPump::Poll() {
  ApplyMouseLock();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (m_RawListener && m_RawListener(&event) && MayBeKept(event)) continue;
    switch (event.type) {
      case SDL_QUIT:
        Application::RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        break;  // the watch has applied them
      case SDL_APP_LOWMEMORY:
        Application::LowMemory().Raise();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Focused = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_Focused = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            m_Minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            m_Minimized = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::RequestQuit();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_MouseDown) break;
        m_MouseDown = true;
        // Keeps the drag going when the pointer leaves the window.
        SDL_CaptureMouse(SDL_TRUE);
        InputQueue::FingerDown(0, MousePosition(event.button.windowID, event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        if (m_RelativeMouse)
          InputQueue::MouseMove(MouseDelta(event.motion.windowID, event.motion.xrel, event.motion.yrel));
        if (!m_MouseDown) break;
        InputQueue::FingerMove(0, MousePosition(event.motion.windowID, event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_MouseDown) break;
        m_MouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        InputQueue::FingerUp(0, MousePosition(event.button.windowID, event.button.x, event.button.y));
        break;
      case SDL_FINGERDOWN:
        if (int id = FingerId(event.tfinger.fingerId, true); id > 0)
          InputQueue::FingerDown(id, TouchPosition(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (int id = FingerId(event.tfinger.fingerId, false); id > 0)
          InputQueue::FingerMove(id, TouchPosition(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int id = FingerId(event.tfinger.fingerId, false); id > 0) {
          InputQueue::FingerUp(id, TouchPosition(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
          ReleaseFinger(event.tfinger.fingerId);
        }
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat)
          if (Key key = TranslateKey(event.key.keysym.sym); key != Key::Unknown) InputQueue::KeyDown(key);
        break;
      case SDL_KEYUP:
        if (Key key = TranslateKey(event.key.keysym.sym); key != Key::Unknown) InputQueue::KeyUp(key);
        break;
      default:
        break;
    }
    // Each edge, in order: a focus lost and found again within one poll saved all the same.
    RaiseAwayChange();
  }
}

}  // namespace Orvane::Engine
